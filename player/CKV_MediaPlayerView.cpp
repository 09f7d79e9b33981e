#include "CKV_MediaPlayerView.h"

#include <cstdio>

#include "KV_Dialog.h"

CKV_MediaPlayerView::CKV_MediaPlayerView() = default;
CKV_MediaPlayerView::~CKV_MediaPlayerView() = default;

bool CKV_MediaPlayerView::OnCreate(const EngineCommandLine& commandLine) {
    dialog_ = std::make_unique<KV_Dialog>(commandLine, true);
    // A recording that cannot be played ends the engine at once (the reason
    // is on standard error): nothing may run on a half-opened decoder.
    if (!dialog_->mediaOpened()) return false;
    const unsigned long owner = commandLine.ownerGiven ? commandLine.ownerWindow : 0;
    owner_ = owner;
    if (!dialog_->Create(owner)) {
        if (dialog_->ownerGone())
            sayOwnerGone();
        else
            std::fprintf(stderr, "KV_MediaPlayer: no window can be shown\n");
        return false;
    }
    return true;
}

int CKV_MediaPlayerView::Run() {
    if (!dialog_) return 0;
    dialog_->Run();
    // A window closed from outside reports the stop; the end of the recording
    // has reported the end already.
    dialog_->Destroy(!dialog_->endedByPlay());
    if (dialog_->endedByForeignCommandPort()) return kExitCommandPortHeld;
    // An owner destroyed while playing ends the engine as one missing at the
    // start does.
    if (dialog_->ownerGone()) {
        sayOwnerGone();
        return 1;
    }
    return 0;
}

void CKV_MediaPlayerView::sayOwnerGone() const {
    std::fprintf(stderr, "KV_MediaPlayer: the owner window %lu is gone, so it ends\n", owner_);
}
