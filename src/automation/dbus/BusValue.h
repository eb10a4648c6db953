// Item values on the bus: an array value is an "av" whose elements are variants; numbers keep their
// interface types (u, i, y, b), dates are d, texts are s, and texts a D-Bus string cannot carry are ay.
// The bus has no null: a missing collection or clip is the empty array.
#pragma once

#include <QVariant>

#include "automation/AutomationValue.h"

namespace velmora::automation::dbus {

// Each level of an item value is two bus containers (a variant holding an array), and the bus daemon
// refuses a message nested more than 64 containers deep by disconnecting its sender: a reply nesting 32
// arrays (with the variant of the reply itself) would cut the program off the bus, so deeper values are
// refused before they are sent.
inline constexpr size_t kMaxBusArrayDepth = 31;

// The value to put into a variant argument; raises EAutomationError (Failed) for a value nested deeper than
// the bus carries.
QVariant ToBusVariant(const TAutomationValue& value);

// The value of a variant argument as it arrived; raises EAutomationError (InvalidValue) for a type the
// interface does not use (structures, dictionaries, other numbers) and for nesting beyond what an item
// value may hold.
TAutomationValue FromBusVariant(const QVariant& variant);

}  // namespace velmora::automation::dbus
