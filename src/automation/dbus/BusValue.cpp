/*
 * Converts item values between TAutomationValue and Qt's D-Bus variants in both directions.
 * Outgoing values go through ToBusVariant, which checks array depth first and then lets ToBus map
 * each kind recursively. Incoming variants go through FromBusVariant into FromBus and
 * FromArgument, which call each other: FromBus handles values Qt has already demarshalled, and
 * FromArgument reads still-marshalled QDBusArgument data. Both count depth and raise InvalidValue
 * through Malformed past MaxReceivedDepth or for a type item values do not use.
 */
#include "automation/dbus/BusValue.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QMetaType>
#include <QVariantList>

#include "automation/AutomationErrors.h"
#include "automation/ItemValueCodec.h"

namespace velmora::automation::dbus {

namespace {

[[noreturn]] void Malformed(const std::string& what) {
  throw EAutomationError(TAutomationErrorKind::InvalidValue, kMalformedValuePrefix + what);
}

// Null is sent as an empty list, the same shape as an empty array. Numbers keep their width and
// signedness, so a UInt32 goes out as u and a Byte as y.
QVariant ToBus(const TAutomationValue& value) {
  switch (value.Kind()) {
    case TValueKind::Null:
      return QVariantList();
    case TValueKind::Int32:
      return QVariant::fromValue(static_cast<int>(value.AsNumber()));
    case TValueKind::UInt32:
      return QVariant::fromValue(static_cast<uint>(value.AsNumber()));
    case TValueKind::Byte:
      return QVariant::fromValue(static_cast<uchar>(value.AsNumber()));
    case TValueKind::Bool:
      return QVariant::fromValue(value.AsNumber() != 0);
    case TValueKind::String:
      return QString::fromUtf8(value.AsText().data(), static_cast<qsizetype>(value.AsText().size()));
    case TValueKind::Bytes:
      return QByteArray(value.AsText().data(), static_cast<qsizetype>(value.AsText().size()));
    case TValueKind::Date:
      return QVariant::fromValue(value.AsDate());
    case TValueKind::Array: {
      QVariantList list;
      list.reserve(static_cast<qsizetype>(value.AsArray().size()));
      for (const TAutomationValue& element : value.AsArray())
        list.push_back(ToBus(element));
      return list;
    }
  }
  // This is reached only for a kind outside the switch, and it returns an invalid QVariant.
  return {};
}

// The deepest a received value may nest: an item value's arrays, each in a variant.
size_t MaxReceivedDepth() {
  // Every item level arrives as a variant wrapping an array, and each of the two adds one to
  // depth. With a MaxItemValueDepth of 3, for example, the limit is 2*3+2 = 8.
  return 2 * MaxItemValueDepth() + 2;
}

// This is declared ahead because FromArgument and FromBus recurse into each other.
TAutomationValue FromBus(const QVariant& variant, size_t depth);

TAutomationValue FromArgument(const QDBusArgument& argument, size_t depth) {
  if (depth > MaxReceivedDepth())
    Malformed("values nested too deeply");
  switch (argument.currentType()) {
    case QDBusArgument::BasicType:
      // A basic type is demarshalled into a plain QVariant and handed to FromBus at the same
      // depth, because no container was entered.
      return FromBus(argument.asVariant(), depth);
    case QDBusArgument::VariantType: {
      QDBusVariant inner;
      argument >> inner;
      return FromBus(inner.variant(), depth + 1);
    }
    case QDBusArgument::ArrayType: {
      // An array of bytes becomes one Bytes value rather than an array of Byte elements.
      if (argument.currentSignature() == QLatin1String("ay")) {
        QByteArray bytes;
        argument >> bytes;
        return TAutomationValue::Bytes(
            std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
      }
      // Elements are read one by one as the message holds them: nothing is reserved from a count.
      TAutomationArray elements;
      argument.beginArray();
      try {
        while (!argument.atEnd())
          elements.push_back(FromArgument(argument, depth + 1));
      } catch (...) {
        argument.endArray();  // frees the reader of the array, which the argument would otherwise leak
        throw;
      }
      argument.endArray();
      return TAutomationValue::Array(std::move(elements));
    }
    default:
      // Malformed never returns, so no value is needed after this case.
      Malformed("structures and dictionaries are not item values (signature " +
                argument.currentSignature().toStdString() + ")");
  }
}

TAutomationValue FromBus(const QVariant& variant, size_t depth) {
  if (depth > MaxReceivedDepth())
    Malformed("values nested too deeply");
  const int type = variant.metaType().id();
  switch (type) {
    case QMetaType::Int:
      return TAutomationValue::Int32(variant.toInt());
    case QMetaType::UInt:
      return TAutomationValue::UInt32(variant.toUInt());
    case QMetaType::UChar:
      return TAutomationValue::Byte(static_cast<uint8_t>(variant.toUInt()));
    case QMetaType::Bool:
      return TAutomationValue::Bool(variant.toBool());
    case QMetaType::Double:
      // A double is always read as a Date, because item values carry no other floating value.
      return TAutomationValue::Date(variant.toDouble());
    case QMetaType::QString:
      return TAutomationValue::String(variant.toString().toStdString());
    case QMetaType::QByteArray: {
      const QByteArray bytes = variant.toByteArray();
      return TAutomationValue::Bytes(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
    case QMetaType::QVariantList: {
      TAutomationArray elements;
      for (const QVariant& element : variant.toList())
        elements.push_back(FromBus(element, depth + 1));
      return TAutomationValue::Array(std::move(elements));
    }
    case QMetaType::QStringList: {
      TAutomationArray elements;
      // String elements cannot nest, so they are added without a depth check.
      for (const QString& element : variant.toStringList())
        elements.push_back(TAutomationValue::String(element.toStdString()));
      return TAutomationValue::Array(std::move(elements));
    }
    default:
      break;
  }
  // QDBusVariant and QDBusArgument have no fixed QMetaType id, so they are tested after the
  // switch. A variant adds one level, while an argument keeps the depth because FromArgument
  // counts its own containers.
  if (type == qMetaTypeId<QDBusVariant>())
    return FromBus(variant.value<QDBusVariant>().variant(), depth + 1);
  if (type == qMetaTypeId<QDBusArgument>())
    return FromArgument(variant.value<QDBusArgument>(), depth);
  Malformed(std::string("values of type ") + variant.metaType().name() + " are not used by item values");
}

}  // namespace

QVariant ToBusVariant(const TAutomationValue& value) {
  // ArrayDepth is bounded by kMaxBusArrayDepth, and any answer above it is refused with Failed
  // before anything is built: 32 nested arrays fail while 31 pass. The message states one level
  // fewer, 30, because it counts folder levels.
  if (ArrayDepth(value, kMaxBusArrayDepth) > kMaxBusArrayDepth) {
    throw EAutomationError(TAutomationErrorKind::Failed,
                           "The item holds folders nested more than " +
                               std::to_string(kMaxBusArrayDepth - 1) +
                               " levels deep, more than the session bus can carry.");
  }
  return ToBus(value);
}

TAutomationValue FromBusVariant(const QVariant& variant) {
  // Counting starts at 0 for the outer variant argument itself.
  return FromBus(variant, 0);
}

}  // namespace velmora::automation::dbus
