// One step of SequencePaste on the active page: the clip to paste now, and the page's selection moved on
// to the clip after it, so that the next press pastes that one. The step reads the page afresh every time
// and keeps nothing between presses, so clips deleted, moved or filtered away in between are simply not
// met; only the rows and nodes the page shows take part.
//
// The ClipHistory list: with one entry selected the selection walks the list entry by entry; with several
// selected only the focus moves, from one selected entry to the next. A tree: a single node walks all the
// clips in tree order; a selected folder's clips are selected together on the first press and cycled
// after; several selected siblings are cycled with the focus, their selection kept. Every walk wraps
// around at the ends; Up is the mirror image of Down.
#pragma once

namespace velmora::model {
class TClip;
}

namespace velmora::commands {

class TClipPage;

struct TSequenceStep {
  model::TClip* Clip = nullptr;  // the clip to paste now; null when the page offers none
  bool Ended = false;            // the sequence ends with this step (always so without a clip)
};

TSequenceStep StepSequence(TClipPage& page, bool up);

}  // namespace velmora::commands
