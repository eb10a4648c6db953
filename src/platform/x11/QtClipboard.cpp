// The Qt clipboard behind the platform interface: one QMimeData per opening, targets named as the formats,
// and the text format mapped onto the UTF-8 text targets.
#include "platform/x11/QtClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

#include "platform/ClipboardFormats.h"
#include "platform/ForeignTargets.h"

namespace velmora::platform {

namespace {

constexpr std::string_view kQtTextFormat = "text/plain";

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToString(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

TQtClipboard::TQtClipboard(std::chrono::milliseconds readTimeout, size_t maxBlockBytes)
    : FClipboard(QGuiApplication::clipboard()), FReader(readTimeout, maxBlockBytes) {
  if (!FClipboard)
    throw std::logic_error("TQtClipboard needs a QGuiApplication");
  if (FReader.Connected())
    FWorker = std::make_unique<TSnapshotWorker>(
        readTimeout, [this](TClipboardSnapshot snapshot) { OnSnapshot(std::move(snapshot)); });
  FConnection = QObject::connect(FClipboard, &QClipboard::changed, FClipboard, [this](QClipboard::Mode mode) {
    if (mode == QClipboard::Clipboard)
      OnChanged();
  });
}

TQtClipboard::~TQtClipboard() {
  QObject::disconnect(FConnection);
  FWorker.reset();
}

bool TQtClipboard::OwnsContent() const {
  return FClipboard->ownsClipboard();
}

void TQtClipboard::OnChanged() {
  if (FSetting || !FWorker) {
    Announce(FSetting);
    return;
  }
  // Another application's content: what was read of the one before no longer holds.
  FSnapshot.reset();
  if (FPacer.Changed())
    FWorker->Request();
}

void TQtClipboard::OnSnapshot(TClipboardSnapshot snapshot) {
  const bool followUp = FPacer.FollowUp();
  const bool again = FPacer.Finished();
  // Once the program has put its own content, the snapshot is of an older one; that write was announced.
  if (!OwnsContent()) {
    const bool announce = AnnouncesChange(snapshot, followUp, FAnnounced.get());
    FSnapshot = std::make_shared<const TClipboardSnapshot>(std::move(snapshot));
    if (announce) {
      FAnnounced = FSnapshot;
      Announce(false);
    }
  }
  // The content changed while it was read: what was announced may be gone already, so read it again.
  if (again) {
    FSnapshot.reset();
    FWorker->Request();
  }
}

void TQtClipboard::Announce(bool ownChange) {
  FOwnChange = ownChange;
  if (FChangeHandler)
    FChangeHandler();
  FOwnChange = false;
}

bool TQtClipboard::Open(TClipboardOwner owner) {
  if (FOwner)
    return false;
  if (!OwnsContent()) {
    // An owner that did not answer the snapshot is not asked again until its content changes.
    if (FSnapshot && !FSnapshot->Answered())
      return false;
    std::optional<std::vector<std::string>> targets =
        FSnapshot ? std::optional(FSnapshot->Targets()) : FReader.Targets();
    if (!targets)
      return false;
    FTargets = std::move(targets);
  }
  FOwner = owner;
  FPending.clear();
  FChanged = false;
  return true;
}

void TQtClipboard::Close() {
  if (!FOwner)
    throw std::logic_error("TQtClipboard::Close while the clipboard is not open");
  FOwner.reset();
  FTargets.reset();
  if (!FChanged)
    return;
  FChanged = false;

  auto* data = new QMimeData;
  for (const auto& [format, bytes] : FPending) {
    const QByteArray block(bytes.data(), static_cast<qsizetype>(bytes.size()));
    data->setData(ToQString(format), block);
    // Qt offers its text targets (UTF8_STRING, STRING, text/plain) for this one format.
    if (format == kTextFormat)
      data->setData(ToQString(kQtTextFormat), block);
  }
  FPending.clear();
  FSetting = true;
  FClipboard->setMimeData(data, QClipboard::Clipboard);  // takes ownership of Data
  FSetting = false;
}

void TQtClipboard::Empty() {
  if (!FOwner)
    throw std::logic_error("TQtClipboard::Empty while the clipboard is not open");
  FPending.clear();
  FChanged = true;
}

void TQtClipboard::Put(std::string_view format, std::string_view bytes) {
  if (!FOwner)
    throw std::logic_error("TQtClipboard::Put while the clipboard is not open");
  if (format.empty())
    throw std::logic_error("TQtClipboard::Put: empty format name");
  if (!FChanged && OwnsContent()) {
    // A put without emptying adds to our own content. Another owner's content is not adopted: serving
    // it would need every block transferred first, so such a put starts a new content.
    if (const QMimeData* current = FClipboard->mimeData(QClipboard::Clipboard)) {
      for (const QString& name : current->formats()) {
        if (name.toStdString() != kQtTextFormat)
          FPending.insert_or_assign(name.toStdString(), ToString(current->data(name)));
      }
    }
  }
  FPending.insert_or_assign(std::string(format), std::string(bytes));
  FChanged = true;
}

std::vector<std::string> TQtClipboard::ForeignTargets() const {
  if (FTargets)
    return *FTargets;
  if (FSnapshot)
    return FSnapshot->Targets();
  return FReader.Targets().value_or(std::vector<std::string>());
}

bool TQtClipboard::Has(std::string_view format) const {
  if (OwnsContent()) {
    const QMimeData* data = FClipboard->mimeData(QClipboard::Clipboard);
    return data && data->hasFormat(ToQString(format));
  }
  return TargetsOffer(ForeignTargets(), format);
}

std::optional<std::string> TQtClipboard::Get(std::string_view format) {
  if (OwnsContent()) {
    const QMimeData* data = FClipboard->mimeData(QClipboard::Clipboard);
    const QString name = ToQString(format);
    if (!data || !data->hasFormat(name))
      return std::nullopt;
    return ToString(data->data(name));
  }
  const std::optional<TSourceTarget> source = SourceTarget(ForeignTargets(), format);
  if (!source)
    return std::nullopt;
  if (const TBlockRead* block = FSnapshot ? FSnapshot->Block(format) : nullptr) {
    if (block->Status == TBlockRead::TStatus::Delivered)
      return block->Bytes;
    if (block->Status == TBlockRead::TStatus::Failed)
      return std::nullopt;  // the owner was asked for it a moment ago
    // Too large for the snapshot: a reader without that bound asks the owner now.
  }
  std::optional<std::string> bytes = FReader.Read(source->Target);
  if (bytes && source->Latin1)
    return Latin1ToUtf8(*bytes);
  return bytes;
}

std::vector<std::string> TQtClipboard::Formats() const {
  std::vector<std::string> names;
  if (OwnsContent()) {
    if (const QMimeData* data = FClipboard->mimeData(QClipboard::Clipboard)) {
      for (const QString& name : data->formats()) {
        if (name.toStdString() != kQtTextFormat)
          names.push_back(name.toStdString());
      }
    }
    return names;
  }
  return FormatsOfTargets(ForeignTargets());
}

std::optional<uint64_t> TQtClipboard::SizeOf(std::string_view format) const {
  const TBlockRead* block = !OwnsContent() && FSnapshot ? FSnapshot->Block(format) : nullptr;
  if (block == nullptr)
    return std::nullopt;
  switch (block->Status) {
    case TBlockRead::TStatus::Delivered:
      return block->Bytes.size();
    case TBlockRead::TStatus::TooLarge:
      return block->SizeAtLeast;
    case TBlockRead::TStatus::Failed:
      break;
  }
  return std::nullopt;
}

}  // namespace velmora::platform
