#include "platform/Resources.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QResource>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

// The program's module: only its address matters. Defined as an object so that HInstance is set before
// any other static initialiser could ask for it.
struct HINSTANCE__ {
    char Tag;
};
static HINSTANCE__ ProgramModule{};
HINSTANCE HInstance = &ProgramModule;

// A found resource. Records are never removed, so a handle stays valid for the life of the process, as
// a resource of a loaded module does, even after a test unregisters what it found.
struct HRSRC__ {
    const uchar* Data;
    DWORD Size;
    QString CompiledPath;             // empty for a registered resource
    std::shared_ptr<const void> Kept; // the bytes when they are not the compiled-in ones themselves
};

namespace {

const uchar EmptyResource = 0;

using Key = std::pair<String, String>; // upper-case type and name

struct Registry {
    std::mutex Lock;
    std::map<Key, std::shared_ptr<const String>> Registered;
    std::deque<HRSRC__> Found;
};

Registry& State() {
    // Never destroyed: resource pointers handed out stay valid until the process ends.
    static Registry* registry = new Registry;
    return *registry;
}

String Upper(String text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

// The text of a type or name given as a string or as a number; numbered types the program uses go by
// the name under which they are compiled in.
std::optional<String> IdText(LPCSTR id) {
    if (id == nullptr)
        return std::nullopt;
    if (IS_INTRESOURCE(id)) {
        const auto number = reinterpret_cast<std::uintptr_t>(id);
        if (id == RT_RCDATA)
            return String("RCDATA");
        return "#" + std::to_string(number);
    }
    return String(id);
}

// Compiled-in types are upper-case directories; names are matched exactly first, because pictures go by
// their file names, then without regard to case.
std::optional<QString> CompiledPath(const String& type, const String& name) {
    if (name.empty() || name.find('/') != String::npos || type.find('/') != String::npos)
        return std::nullopt;
    const QString directory = ":/" + QString::fromUtf8(Upper(type));
    const QString wanted = QString::fromUtf8(name);
    if (QFileInfo(directory + "/" + wanted).isFile())
        return directory + "/" + wanted;
    const QStringList entries = QDir(directory).entryList(QDir::Files);
    for (const QString& entry : entries)
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return directory + "/" + entry;
    return std::nullopt;
}

HRSRC RecordRegistered(Registry& registry, const std::shared_ptr<const String>& bytes) {
    for (HRSRC__& record : registry.Found)
        if (record.Kept == bytes)
            return &record;
    const uchar* data = reinterpret_cast<const uchar*>(bytes->data());
    return &registry.Found.emplace_back(HRSRC__{data, static_cast<DWORD>(bytes->size()), QString(), bytes});
}

HRSRC RecordCompiled(Registry& registry, const QString& path) {
    for (HRSRC__& record : registry.Found)
        if (record.CompiledPath == path)
            return &record;
    const QResource resource(path);
    if (!resource.isValid())
        return NULL;
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        const uchar* data = resource.data() ? resource.data() : &EmptyResource;
        return &registry.Found.emplace_back(
            HRSRC__{data, static_cast<DWORD>(resource.size()), path, nullptr});
    }
    // Compressed resources are unpacked once and kept, so that their bytes stay in place like the others.
    auto unpacked = std::make_shared<const QByteArray>(resource.uncompressedData());
    const uchar* data = reinterpret_cast<const uchar*>(unpacked->constData());
    return &registry.Found.emplace_back(HRSRC__{data, static_cast<DWORD>(unpacked->size()), path, unpacked});
}

} // namespace

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    if (module != NULL && module != HInstance)
        return NULL;
    const std::optional<String> typeText = IdText(type);
    const std::optional<String> nameText = IdText(name);
    if (!typeText || !nameText)
        return NULL;
    Registry& registry = State();
    std::lock_guard guard(registry.Lock);
    const auto registered = registry.Registered.find({Upper(*typeText), Upper(*nameText)});
    if (registered != registry.Registered.end())
        return registered->second ? RecordRegistered(registry, registered->second) : NULL;
    const std::optional<QString> path = CompiledPath(*typeText, *nameText);
    return path ? RecordCompiled(registry, *path) : NULL;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    return resource ? const_cast<uchar*>(resource->Data) : NULL;
}

LPVOID LockResource(HGLOBAL data) {
    return data;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    return resource ? resource->Size : 0;
}

String ResourceBytes(LPCSTR type, LPCSTR name) {
    const HRSRC resource = FindResourceA(HInstance, name, type);
    if (resource == NULL)
        throw Exception("Resource " + IdText(name).value_or(String()) + " of type " +
                        IdText(type).value_or(String()) + " not found");
    return String(reinterpret_cast<const char*>(resource->Data), resource->Size);
}

void RegisterResource(const String& type, const String& name, const String& bytes) {
    Registry& registry = State();
    std::lock_guard guard(registry.Lock);
    registry.Registered[{Upper(type), Upper(name)}] = std::make_shared<const String>(bytes);
}

void HideResource(const String& type, const String& name) {
    Registry& registry = State();
    std::lock_guard guard(registry.Lock);
    registry.Registered[{Upper(type), Upper(name)}] = nullptr;
}

void UnregisterResource(const String& type, const String& name) {
    Registry& registry = State();
    std::lock_guard guard(registry.Lock);
    registry.Registered.erase({Upper(type), Upper(name)});
}
