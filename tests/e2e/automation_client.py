#!/usr/bin/python3
"""An automation client of Velmora for the end-to-end tests, written as another program would write one:
dbus-python on the session bus with a GLib main loop. Each scenario is a sub-command; it prints what it saw,
one line at a time (flushed), so the test script can wait for a line, and exits 0 when every check held.

    automation_client.py collections WORK EXPECTED-HISTORY...   read, add, replace, move, delete, save
    automation_client.py refusals WORK                          every refusal of the service, over the bus
    automation_client.py events WINDOW ABBREVIATION [keep]      receive events for WINDOW until shutdown
    automation_client.py session [keep]                         hold a session; release it on SIGUSR1
    automation_client.py connect-only WINDOW                    connect WINDOW without a receiver, then wait
    automation_client.py call                                   one call that starts the service if needed
    automation_client.py send-deep COLLECTION-ID                (for refusals) add a value nested 1,000 deep

Run it with the system interpreter (/usr/bin/python3): it needs python3-dbus and python3-gi.
"""
import json
import os
import signal
import subprocess
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

SERVICE = "com.morvex.Velmora"
MANAGER_PATH = "/com/morvex/Velmora"
MANAGER = "com.morvex.Velmora.Manager"
SESSION = "com.morvex.Velmora.IVelmoraIntf"
EVENTS = "com.morvex.Velmora.IVelmoraEventIntf"
ERROR = "com.morvex.Velmora.Error."
RECEIVER_PATH = "/org/example/VelmoraClient"

HISTORY_ID, ALL_COLLECTIONS_ID, RECYCLE_BIN_ID = 1, 2, 3


def say(*words):
    print(*words, flush=True)


class CheckFailed(Exception):
    pass


def check(condition, what):
    if not condition:
        raise CheckFailed(what)


# Item values as the interface carries them: an array of variants. A clip has 7 elements (ID, kind 1-4,
# indent, caption, abbreviation, text or before text, after text), a folder 4 + n (ID, byte 0, name, n,
# the n children).
def text_value(text):
    """A text element: a string, or bytes when it holds NUL or is not UTF-8 (a D-Bus string cannot)."""
    if isinstance(text, bytes):
        return dbus.ByteArray(text)
    return dbus.String(text)


def clip_value(text, kind=1, caption="", abbreviation="", after="", indent=0):
    return dbus.Array([dbus.UInt32(0), dbus.Int32(kind), dbus.Int32(indent), dbus.String(caption),
                       dbus.String(abbreviation), text_value(text), text_value(after)], signature="v")


def folder_value(name, children, count=None):
    return dbus.Array([dbus.UInt32(0), dbus.Byte(0), dbus.String(name),
                       dbus.Int32(len(children) if count is None else count)] + list(children), signature="v")


def plain(value):
    """A received item value as Python data: numbers, str, bytes and lists."""
    if isinstance(value, dbus.ByteArray) or isinstance(value, bytes):
        return bytes(value)
    if isinstance(value, (list, dbus.Array)):
        if getattr(value, "signature", None) == "y":
            return bytes(bytearray(int(b) for b in value))
        return [plain(element) for element in value]
    if isinstance(value, (dbus.String, str)):
        return str(value)
    if isinstance(value, (dbus.Boolean, bool)):
        return bool(value)
    return int(value) if not isinstance(value, (dbus.Double, float)) else float(value)


# Folders around one clip: the bus carries at most 30 (each folder is an array in a variant).
MAX_BUS_FOLDERS = 30


def nested_value(folders):
    value = clip_value("bottom")
    for _ in range(folders):
        value = folder_value("Deep", [value])
    return value


def is_folder(item):
    return len(item) >= 4 and item[1] == 0 and len(item) == 4 + item[3]


def children(folder):
    return folder[4:]


def find(folder, caption):
    for child in children(folder):
        if (child[2] if is_folder(child) else child[3]) == caption:
            return child
    raise CheckFailed("no item %r in %r" % (caption, [c[2] if is_folder(c) else c[3] for c in children(folder)]))


class Session:
    """One session of this client: the methods of the interface with their signatures."""

    def __init__(self, bus):
        self.bus = bus
        manager = bus.get_object(SERVICE, MANAGER_PATH, introspect=False)
        self.path = manager.CreateSession(dbus_interface=MANAGER)
        self.object = bus.get_object(SERVICE, self.path, introspect=False)

    def call(self, method, signature="", *arguments):
        return getattr(self.object, method)(*arguments, dbus_interface=SESSION, signature=signature,
                                            byte_arrays=True)

    def value(self, method, item_id):
        return plain(self.call(method, "u", dbus.UInt32(item_id)))

    def refused(self, error_name, message, method, signature="", *arguments):
        """Method must fail with the error ERROR + error_name whose message holds message."""
        try:
            self.call(method, signature, *arguments)
        except dbus.exceptions.DBusException as error:
            check(error.get_dbus_name() == ERROR + error_name,
                  "%s answered %s (%s), not %s" % (method, error.get_dbus_name(), error.get_dbus_message(),
                                                   error_name))
            check(message in error.get_dbus_message(),
                  "%s said %r, not %r" % (method, error.get_dbus_message(), message))
            say("refused", method, error_name + ":", error.get_dbus_message())
            return
        raise CheckFailed("%s%r was not refused" % (method, arguments))

    def release(self):
        self.call("Release")


def saved_collection(path):
    """The collection file as the program wrote it, read back through velmora-cli."""
    dump = subprocess.run([os.environ["VELMORA_CLI"], "dump", path], check=True, capture_output=True)
    return json.loads(dump.stdout)


def saved_caption(item):
    return item["name"] if item["type"] == "folder" else item["label"]


def scenario_collections(work, *expected_history):
    bus = dbus.SessionBus()
    session = Session(bus)
    check(session.call("VelmoraVersion") == 1, "VelmoraVersion is not 1")

    # The ClipHistory holds what xclip copied, the newest first.
    history = session.value("GetCollection", HISTORY_ID)
    check(history[1] == 0, "the ClipHistory is not a folder value")
    texts = [clip[5] for clip in children(history)]
    check(texts == list(expected_history), "the ClipHistory holds %r" % texts)
    say("history", *texts)

    # A collection the test wrote beforehand: a folder "Drafts" holding "first", and a clip "loose".
    path = os.path.join(work, "Scripted.vmc")
    collection_id = session.call("OpenCollection", "s", path)
    check(collection_id > 3, "OpenCollection gave %d" % collection_id)
    check(session.call("OpenCollection", "s", path) == collection_id, "opening it again made another page")
    root = session.value("GetCollection", collection_id)
    check(root[0] == collection_id and root[2] == "Scripted", "the root is %r" % root[:4])
    drafts = find(root, "Drafts")
    loose = find(root, "loose")
    check([c[5] for c in children(drafts)] == ["first draft"], "Drafts holds %r" % children(drafts))
    modified_at_open = session.call("CheckCollectionModified", "u", dbus.UInt32(collection_id))

    # Add: a rectangular block after "loose", a folder with a clip first, and a binary clip with NUL bytes.
    block_id = session.call("AddClip", "uuv", dbus.UInt32(collection_id), dbus.UInt32(loose[0]),
                            clip_value("ab\ncd", kind=2, caption="Block", abbreviation="blk"))
    check(block_id > 0, "AddClip of a block gave 0")
    block = session.value("GetClip", block_id)
    check(block[1:6] == [2, 0, "Block", "blk", "ab\ncd"], "the block reads back as %r" % block)
    folder_id = session.call("AddClip", "uuv", dbus.UInt32(collection_id), dbus.UInt32(0),
                             folder_value("Added", [clip_value("inside", caption="Inside")]))
    check(folder_id > 0, "AddClip of a folder gave 0")
    binary = b"\x00bin\x00ary\xff\x01"
    binary_id = session.call("AddClip", "uuv", dbus.UInt32(collection_id), dbus.UInt32(block_id),
                             clip_value(binary, kind=3, caption="Binary"))
    check(binary_id > 0, "AddClip of a binary clip gave 0")
    back = session.value("GetClip", binary_id)
    check(back[1] == 3 and back[5] == binary, "the binary clip came back as %r" % back)
    say("binary round trip", len(binary), "bytes")
    order = [c[2] if is_folder(c) else c[3] for c in children(session.value("GetCollection", collection_id))]
    check(order == ["Added", "Drafts", "loose", "Block", "Binary"], "the root holds %r" % order)

    # Replace: a before-and-after clip in place of "loose"; the old ID is gone.
    replaced_id = session.call("ReplaceClip", "uv", dbus.UInt32(loose[0]),
                               clip_value("<b>", kind=4, caption="Bold", after="</b>"))
    check(replaced_id > 0 and replaced_id != loose[0], "ReplaceClip gave %d" % replaced_id)
    check(session.value("GetClip", loose[0]) == [], "the replaced clip is still there")
    bold = session.value("GetClip", replaced_id)
    check(bold[1] == 4 and bold[5:7] == ["<b>", "</b>"], "the new clip is %r" % bold)

    # Move: the block into Drafts, after its first clip; then the folder "Added" into Drafts, first.
    session.call("MoveClip", "uuu", dbus.UInt32(block_id), dbus.UInt32(drafts[0]),
                 dbus.UInt32(children(drafts)[0][0]))
    session.call("MoveClip", "uuu", dbus.UInt32(folder_id), dbus.UInt32(drafts[0]), dbus.UInt32(0))
    drafts = session.value("GetClip", drafts[0])
    order = [c[2] if is_folder(c) else c[3] for c in children(drafts)]
    check(order == ["Added", "first draft", "Block"], "Drafts holds %r after the moves" % order)

    # Delete: the binary clip is gone (the interface deletes for good; the Recycle Bin is the user's).
    session.call("DeleteClip", "u", dbus.UInt32(binary_id))
    check(session.value("GetClip", binary_id) == [], "the deleted clip is still there")

    modified = session.call("CheckCollectionModified", "u", dbus.UInt32(collection_id))
    check(modified >= modified_at_open, "CheckCollectionModified went back")
    check(session.call("CheckCollectionModified", "u", dbus.UInt32(999999)) == -1.0, "unknown ID not -1")

    # Closing saves it (automatic saving is on by default); the file holds what was read back.
    session.call("CloseCollection", "u", dbus.UInt32(collection_id))
    check(session.value("GetCollection", collection_id) == [], "the collection is still open")
    saved = saved_collection(path)
    top = [saved_caption(c) for c in saved["children"]]
    check(top == ["Drafts", "Bold"], "the saved collection holds %r" % top)
    drafts_saved = saved["children"][0]["children"]
    check([saved_caption(c) for c in drafts_saved] == ["Added", "", "Block"],
          "the saved Drafts holds %r" % drafts_saved)
    check(drafts_saved[2]["kind"] == 1 and drafts_saved[2]["text"] == "ab\ncd", "the saved block")
    check(saved["children"][1]["before"] == "<b>" and saved["children"][1]["after"] == "</b>", "saved Bold")
    say("saved", json.dumps(top))
    session.release()
    say("done")


def scenario_refusals(work):
    bus = dbus.SessionBus()
    session = Session(bus)
    u = dbus.UInt32
    path = os.path.join(work, "Refusals.vmc")
    collection_id = session.call("OpenCollection", "s", path)
    check(collection_id > 3, "OpenCollection gave %d" % collection_id)
    root = session.value("GetCollection", collection_id)
    outer = find(root, "Outer")
    inner = find(outer, "Inner")
    keep = find(root, "keep me")

    # ReplaceClip with a malformed value (too short, a number where the caption goes) keeps the old clip.
    for bad in (dbus.Array([u(0), dbus.Int32(1)], signature="v"),
                dbus.Array([u(0), dbus.Int32(1), dbus.Int32(0), dbus.Int32(5), dbus.String(""),
                            dbus.String("x"), dbus.String("")], signature="v"),
                dbus.String("not an array")):
        check(session.call("ReplaceClip", "uv", u(keep[0]), bad) == 0, "a malformed ReplaceClip gave an ID")
    check(session.value("GetClip", keep[0]) == keep, "the malformed ReplaceClip changed the clip")
    say("malformed ReplaceClip kept the clip")

    # A folder value whose count lies: more children announced than it holds, or an absurd number.
    for count in (5, 0x7FFFFFFF, -1):
        lying = folder_value("Liar", [clip_value("only one")], count=count)
        check(session.call("AddClip", "uuv", u(collection_id), u(0), lying) == 0, "a lying count was added")
    check(session.value("GetCollection", collection_id) == root, "a lying value left something behind")
    say("lying counts refused")

    # Folders never go into the ClipHistory, by AddClip (quietly 0) or MoveClip.
    check(session.call("AddClip", "uuv", u(HISTORY_ID), u(0), folder_value("F", [])) == 0,
          "a folder was added to the ClipHistory")
    check(session.call("CanContainFolders", "u", u(HISTORY_ID)) == 0, "CanContainFolders(ClipHistory)")
    check(session.call("CanContainFolders", "u", u(collection_id)) == 1, "CanContainFolders(collection)")

    # MoveClip refusals, each a named error with its message; nothing moves.
    session.refused("Refused", "into itself", "MoveClip", "uuu", u(outer[0]), u(outer[0]), u(0))
    session.refused("Refused", "into itself or one of its subfolders", "MoveClip", "uuu", u(outer[0]),
                    u(inner[0]), u(0))
    session.refused("Refused", "cannot hold folders", "MoveClip", "uuu", u(outer[0]), u(HISTORY_ID), u(0))
    session.refused("Refused", "read-only", "MoveClip", "uuu", u(keep[0]), u(ALL_COLLECTIONS_ID), u(0))
    session.refused("Refused", "read-only", "MoveClip", "uuu", u(keep[0]), u(RECYCLE_BIN_ID), u(0))
    session.refused("Refused", "not a clip", "MoveClip", "uuu", u(outer[0]), u(keep[0]), u(0))
    # Out of the Recycle Bin (the test put a clip there before the start): only the user restores clips.
    recycled = [c for c in children(session.value("GetCollection", RECYCLE_BIN_ID)) if c[5] == "in the bin"]
    check(len(recycled) == 1, "the Recycle Bin does not hold the test's clip")
    check(session.call("CanModify", "u", u(recycled[0][0])) == 0, "CanModify of a recycled clip")
    session.refused("Refused", "read-only", "MoveClip", "uuu", u(recycled[0][0]), u(collection_id), u(0))
    check(session.value("GetCollection", collection_id) == root, "a refused move changed the collection")
    session.refused("NotFound", "999999", "CloseCollection", "u", u(999999))

    # NewCollection of an existing file, or of one that is open, by any spelling of its path.
    session.refused("Refused", "already exists", "NewCollection", "s", path)
    dotted = os.path.join(work, "sub", "..", "Refusals.vmc")
    session.refused("Refused", "already exists", "NewCollection", "s", dotted)
    fresh = os.path.join(work, "Fresh.vmc")
    check(session.call("NewCollection", "s", fresh) > 3, "NewCollection of a new name failed")
    session.refused("Refused", "already open", "NewCollection", "s", fresh)
    session.refused("Refused", "already open", "NewCollection", "s", os.path.join(work, "sub", "..", "Fresh.vmc"))
    session.refused("Refused", "already open", "NewCollection", "s", os.path.join(work, "link", "Fresh.vmc"))
    check(not os.path.exists(fresh), "NewCollection wrote the file")

    # Only the client that made a session may use it.
    other = dbus.bus.BusConnection(os.environ["DBUS_SESSION_BUS_ADDRESS"])
    try:
        other.get_object(SERVICE, session.path, introspect=False).VelmoraVersion(dbus_interface=SESSION)
        raise CheckFailed("another client used the session")
    except dbus.exceptions.DBusException as error:
        check(error.get_dbus_name() == ERROR + "UnknownSession", "another client: %s" % error.get_dbus_name())
        say("refused", "another client's call UnknownSession:", error.get_dbus_message())
    finally:
        other.close()

    # Values nested deeper than the bus carries never reach the program: the bus daemon cuts off a sender
    # of 100 levels, and a value 1,000 deep cannot even be put into a message (tried in a process of its
    # own, as the bus library may abort). The deepest value the bus carries is taken whole.
    sender = dbus.bus.BusConnection(os.environ["DBUS_SESSION_BUS_ADDRESS"])
    try:
        Session(sender).call("AddClip", "uuv", u(collection_id), u(0), nested_value(100))
        raise CheckFailed("a value nested 100 deep was carried")
    except dbus.exceptions.DBusException as error:
        check(error.get_dbus_name() == "org.freedesktop.DBus.Error.Disconnected",
              "a value nested 100 deep: %s" % error.get_dbus_name())
        say("100 deep: the bus cut the sender off")
    child = subprocess.run([sys.executable, __file__, "send-deep", str(collection_id)], capture_output=True,
                           text=True)
    check(child.returncode != 0, "a value nested 1,000 deep was taken: %s" % child.stdout)
    say("1,000 deep: the sender", "aborted" if child.returncode < 0 else "failed", "(%d)" % child.returncode)
    deepest = session.call("AddClip", "uuv", u(collection_id), u(0), nested_value(MAX_BUS_FOLDERS))
    check(deepest > 0, "the deepest value the bus carries was refused")
    depth, item = 0, session.value("GetClip", deepest)
    while is_folder(item):
        depth, item = depth + 1, children(item)[0]
    check(depth == MAX_BUS_FOLDERS and item[5] == "bottom", "the deepest value came back %d deep" % depth)
    say("%d folders deep: added and read back" % depth)
    session.call("DeleteClip", "u", u(deepest))
    check(session.call("VelmoraVersion") == 1, "the program does not answer after the deep values")
    check(session.value("GetCollection", collection_id) == root, "the deep values left something behind")
    session.release()
    say("done")


class Receiver(dbus.service.Object):
    """The client's event object: prints each event; answers QueryVelType with the abbreviation."""

    def __init__(self, bus, abbreviation, on_shutdown):
        super().__init__(bus, RECEIVER_PATH)
        self.abbreviation = abbreviation
        self.on_shutdown = on_shutdown

    @dbus.service.method(EVENTS, in_signature="uv", out_signature="", byte_arrays=True)
    def VelPaste(self, window, clip):
        clip = plain(clip)
        text = clip[5] if clip[1] != 4 else clip[5] + clip[6]
        say("VelPaste", "0x%08x" % window, json.dumps(text if isinstance(text, str) else text.hex()))

    @dbus.service.method(EVENTS, in_signature="u", out_signature="s")
    def QueryVelType(self, window):
        say("QueryVelType", "0x%08x" % window)
        return self.abbreviation

    @dbus.service.method(EVENTS, in_signature="", out_signature="i")
    def QuerySupportedVersion(self):
        say("QuerySupportedVersion")
        return 1

    @dbus.service.method(EVENTS, in_signature="", out_signature="")
    def ShutdownNotification(self):
        say("ShutdownNotification")
        # Answered first: the release is a call of its own, sent once this reply is out.
        GLib.idle_add(self.on_shutdown)


def scenario_send_deep(collection_id):
    """Tries to add a value nested 1,000 deep; exits 0 only when the program took it."""
    answer = Session(dbus.SessionBus()).call("AddClip", "uuv", dbus.UInt32(int(collection_id)), dbus.UInt32(0),
                                             nested_value(1000))
    say("answer", int(answer))
    return 0 if answer else 1


def scenario_events(window, abbreviation, mode="release"):
    loop = GLib.MainLoop()
    bus = dbus.SessionBus()
    session = Session(bus)

    def shutdown():
        if mode == "keep":
            say("keeping the session")
        else:
            session.release()
            say("released")
            loop.quit()
        return False

    Receiver(bus, abbreviation, shutdown)
    session.call("Advise", "o", dbus.ObjectPath(RECEIVER_PATH))
    session.call("ConnectWindow", "u", dbus.UInt32(int(window, 0)))
    say("ready")
    loop.run()


def scenario_session(mode="release"):
    """Holds a session with a receiver; lets go of it on SIGUSR1 (never with keep)."""
    loop = GLib.MainLoop()
    bus = dbus.SessionBus()
    session = Session(bus)
    Receiver(bus, "", lambda: False)
    session.call("Advise", "o", dbus.ObjectPath(RECEIVER_PATH))

    def release():
        if mode == "keep":
            say("keeping the session")
            return True
        session.release()
        say("released")
        loop.quit()
        return False

    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, release)
    say("ready", session.path)
    loop.run()


def scenario_connect_only(window):
    """Connects WINDOW without advising a receiver, and holds the session until killed."""
    session = Session(dbus.SessionBus())
    session.call("ConnectWindow", "u", dbus.UInt32(int(window, 0)))
    say("ready")
    GLib.MainLoop().run()


def scenario_call():
    """One call on the manager, which starts the service when the bus can start it."""
    bus = dbus.SessionBus()
    manager = bus.get_object(SERVICE, MANAGER_PATH, introspect=False)
    say("version", int(manager.VelmoraVersion(dbus_interface=MANAGER)))


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    scenarios = {"collections": scenario_collections, "refusals": scenario_refusals,
                 "events": scenario_events, "session": scenario_session, "call": scenario_call, "send-deep": scenario_send_deep,
                 "connect-only": scenario_connect_only}
    if len(sys.argv) < 2 or sys.argv[1] not in scenarios:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        return scenarios[sys.argv[1]](*sys.argv[2:]) or 0
    except CheckFailed as failure:
        say("FAIL:", failure)
        return 1
    except dbus.exceptions.DBusException as error:
        say("FAIL: unexpected error", error.get_dbus_name(), error.get_dbus_message())
        return 1


if __name__ == "__main__":
    sys.exit(main())
