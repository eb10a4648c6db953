// Item values on the bus: an array value is an "av" whose elements are variants; numbers keep their
// interface types (u, i, y, b), dates are d, texts are s, and texts a D-Bus string cannot carry are ay.
// The bus has no null: a missing collection or clip is the empty array.
#pragma once

#include <QVariant>

#include "automation/AutomationValue.h"

namespace velmora::automation::dbus {

// Folders nest two bus containers per level (a variant holding an array), and the bus refuses messages
// nested more than 64 containers deep: values deeper than this many arrays cannot be sent.
inline constexpr size_t kMaxBusArrayDepth = 30;

// The value to put into a variant argument; raises EAutomationError (Failed) for a value nested deeper than
// the bus carries.
QVariant ToBusVariant(const TAutomationValue& value);

// The value of a variant argument as it arrived; raises EAutomationError (InvalidValue) for a type the
// interface does not use (structures, dictionaries, other numbers) and for nesting beyond what an item
// value may hold.
TAutomationValue FromBusVariant(const QVariant& variant);

}  // namespace velmora::automation::dbus
