"""Reading the program as a screen reader does: the accessibility tree over AT-SPI."""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from harness import wait_for  # noqa: E402


def application(name="Tavelin", timeout=20):
    def find():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        return None
    return wait_for(find, timeout, "the program on the accessibility bus")


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def nodes(app, role=None):
    return [n for n in walk(app) if role is None or n.get_role_name() == role]


def names(app, role):
    return [n.get_name() for n in nodes(app, role)]


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def value_of(node):
    return (Atspi.Value.get_current_value(node), Atspi.Value.get_minimum_value(node),
            Atspi.Value.get_maximum_value(node))


def focused(app):
    for node in walk(app):
        states = node.get_state_set()
        if states.contains(Atspi.StateType.FOCUSED):
            return node
    return None


def press(node):
    for i in range(Atspi.Action.get_n_actions(node)):
        if Atspi.Action.get_action_name(node, i).lower() == "press":
            return Atspi.Action.do_action(node, i)
    raise AssertionError(f"{node.get_name()} has no press action")
