#include "PictureQueue.h"

#include <algorithm>
#include <vector>

namespace {

int64_t dueOf(int32_t dts) { return rules::dueMsForDts(static_cast<uint32_t>(dts)); }

}  // namespace

bool PictureQueue::Locked::takeOldest(FFMPEG_VIDEO_DATA& out) {
    std::deque<FFMPEG_VIDEO_DATA>& queued = queue_.queued_;
    if (queued.empty()) return false;
    out = std::move(queued.back());
    queued.pop_back();
    return true;
}

bool PictureQueue::Locked::takePicked(FFMPEG_VIDEO_DATA& out) {
    std::deque<FFMPEG_VIDEO_DATA>& queued = queue_.queued_;
    std::deque<FFMPEG_VIDEO_DATA>& taken = queue_.taken_;
    bool chosen = false;
    while (!queued.empty() && queued.back().picked) {
        out = std::move(queued.back());
        queued.pop_back();
        chosen = true;
        taken.push_back(out);
        if (taken.size() > rules::kRecentPictures) taken.pop_front();
    }
    return chosen;
}

// A pause or step read after its moment may find that pictures of later
// moments were chosen or shown meanwhile. Both engines then hold the same
// picture however late each one read the command.
void PictureQueue::Locked::rewindTo(int64_t held) {
    std::deque<FFMPEG_VIDEO_DATA>& queued = queue_.queued_;
    std::deque<FFMPEG_VIDEO_DATA>& taken = queue_.taken_;
    for (FFMPEG_VIDEO_DATA& record : queued)
        if (record.picked && dueOf(record.dts) > held) record.picked = false;
    bool rewound = false;
    while (!taken.empty() && dueOf(taken.back().dts) > held) {
        taken.back().picked = false;
        queued.push_back(std::move(taken.back()));
        taken.pop_back();
        rewound = true;
    }
    if (rewound && !taken.empty()) {
        taken.back().picked = false;
        queued.push_back(std::move(taken.back()));
        taken.pop_back();
    }
}

// Looked for among those taken, then the queue, oldest first.
rules::HeldPicture PictureQueue::Locked::findHeldPicture(int64_t held) const {
    const std::deque<FFMPEG_VIDEO_DATA>& queued = queue_.queued_;
    const std::deque<FFMPEG_VIDEO_DATA>& taken = queue_.taken_;
    std::vector<rules::KeptPicture> kept;
    kept.reserve(taken.size() + queued.size());
    auto add = [&kept](const FFMPEG_VIDEO_DATA& record) {
        int64_t due = dueOf(record.dts);
        if (record.isLast && !kept.empty()) due = std::min(due, kept.back().due + rules::kFrameMs);
        kept.push_back({due, record.follows, record.isLast});
    };
    for (const FFMPEG_VIDEO_DATA& record : taken) add(record);
    for (auto it = queued.rbegin(); it != queued.rend(); ++it) add(*it);
    return rules::heldPicture(kept.data(), kept.size(), held);
}

bool PictureQueue::Locked::keepShownAtLevel(int level, bool morePictures) {
    std::deque<FFMPEG_VIDEO_DATA>& queued = queue_.queued_;
    std::deque<FFMPEG_VIDEO_DATA> kept;
    bool gap = morePictures;
    for (auto it = queued.rbegin(); it != queued.rend(); ++it) {
        if (!it->isLast && !rules::shownAtLevel(it->dts, level)) {
            gap = gap || !it->follows;
            continue;
        }
        it->follows = it->follows && !gap;
        gap = morePictures;
        kept.push_front(std::move(*it));
    }
    queued = std::move(kept);
    // The pictures taken last are of another level.
    queue_.taken_.clear();
    return gap;
}

bool PictureQueue::Locked::landOn(int32_t wanted) {
    // Newest first, as the queue holds them: the queue, then those taken.
    std::vector<FFMPEG_VIDEO_DATA*> kept;
    for (FFMPEG_VIDEO_DATA& record : queue_.queued_) kept.push_back(&record);
    for (auto it = queue_.taken_.rbegin(); it != queue_.taken_.rend(); ++it) kept.push_back(&*it);
    size_t landing = 0;
    while (landing < kept.size() &&
           (kept[landing]->isLast || kept[landing]->dts != wanted || !kept[landing]->data))
        ++landing;
    if (landing == kept.size()) return false;
    // A newer picture that does not follow the one before it (passed over,
    // or of a level that showed fewer) would leave a gap after the landing.
    for (size_t i = 0; i < landing; ++i)
        if (!kept[i]->follows) return false;
    std::deque<FFMPEG_VIDEO_DATA> queue;
    for (size_t i = 0; i <= landing; ++i) {
        kept[i]->picked = false;
        queue.push_back(std::move(*kept[i]));
    }
    queue.back().follows = false;
    queue_.queued_ = std::move(queue);
    queue_.taken_.clear();
    return true;
}

void PictureQueue::Locked::clear() {
    queue_.queued_.clear();
    queue_.taken_.clear();
}
