#include "KV_Dialog.h"

#include <malloc.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "EngineMutexes.h"
#include "EngineProtocol.h"
#include "PortOwner.h"
#include "WaveOutQueue.h"
#include "platform/FileWait.h"
#include "platform/Tick.h"

using platform::WindowMessage;

KV_Dialog::KV_Dialog(const EngineCommandLine& commandLine, bool takeCommandPort)
    : startTick_(platform::tickCount()), startHeld_(commandLine.held) {
    engineMutexes();  // the locks exist before anything uses them
    // Queued pictures are kept in the heap for reuse (EngineTunables.h).
    mallopt(M_MMAP_THRESHOLD, rules::kHeapMapThreshold);
    mallopt(M_TRIM_THRESHOLD, rules::kHeapTrimThreshold);

    seekTarget_ = commandLine.seekTarget;
    fullScreen_ = commandLine.fullScreen;
    windowX_ = commandLine.windowX;
    windowY_ = commandLine.windowY;
    windowWidth_ = commandLine.windowWidth;
    windowHeight_ = commandLine.windowHeight;
    saved_ = {commandLine.windowX, commandLine.windowY, commandLine.windowWidth,
              commandLine.windowHeight};
    mediaPath_ = commandLine.mediaPath;
    if (commandLine.volumeGiven) {
        volume_ = commandLine.volume;
        gain_ = commandLine.gain;
    }

    ClearQueues();
    // The main engine plays the front copy; the test is case-sensitive.
    isMain_ = mediaPath_.find("disp0.avi") != std::string::npos ||
              mediaPath_.find("disp0.mp4") != std::string::npos;
    isMp4_ = mediaPath_.find(".mp4") != std::string::npos;
    // The command port is taken at once: commands sent while the recording is
    // being opened then wait in the socket instead of being lost.
    if (takeCommandPort) commandSocket_.bindLocal(isMain_ ? kMainCommandPort : kSubCommandPort);
    // Started while its recording is copied, the engine is loaded and
    // listening by the time the copy is there.
    if (commandLine.awaitFile) platform::waitForFile(mediaPath_, rules::kAwaitFileMs);

    mediaOpened_ = OpenMedia();
    OpenAudioOut();

    const bool reportOpen = reportSender_.open();
    const bool stateOpen = stateSender_.open();
    if (reportOpen && stateOpen && mediaOpened_) SendMediaInfo();

    playing_ = true;
}

KV_Dialog::~KV_Dialog() {
    Destroy(false);
    commandSocket_.close();
    reportSender_.close();
    stateSender_.close();
}

bool KV_Dialog::Create(unsigned long ownerId) {
    const Rect rect = windowRect();
    if (!window_.create(rect.x, rect.y, rect.width > 0 ? rect.width : 1,
                        rect.height > 0 ? rect.height : 1, ownerId))
        return false;
    windowCreated_ = true;
    limitWindowSize();

    // Worker threads, then the first picture build at the window's size.
    joinPair();
    events_.resetAll();
    if (startHeld_) {
        // The pause a viewer would send first thing, stamped with the start.
        std::string pause(protocol::command::kPause);
        pause += '\0';
        pause += std::to_string(startTick_);
        ExecuteCommand(pause, startTick_);
    }
    decodeRunning_ = displayRunning_ = audioRunning_ = commandRunning_ = true;
    decodeThread_ = std::thread(&KV_Dialog::threadDecode, this);
    displayThread_ = std::thread(&KV_Dialog::ThreadProc_Display, this);
    audioThread_ = std::thread(&KV_Dialog::ThreadProc_Audio, this);
    commandThread_ = std::thread(&KV_Dialog::threadCommand, this);

    const Rect limited = windowRect();
    setTargetSize(limited.width, limited.height);
    events_.set(kEventRebuild);
    OnSize();

    // No caption, border or taskbar button; shown at the command-line rectangle.
    const Rect shown = windowRect();
    window_.moveTo(shown.x, shown.y, shown.width, shown.height);
    window_.show();
    return true;
}

void KV_Dialog::Run() {
    if (windowCreated_) window_.run(*this);
}

void KV_Dialog::Destroy(bool reportStop) {
    if (destroyed_) return;
    destroyed_ = true;
    if (reportStop && isMain_) SendStateByCode(KV_STOPPED_STATE);

    // Every worker waits with a time-out and looks at its run flag, and the
    // window refuses blocking sends once its loop has ended: joining is bounded.
    window_.quit();
    // A sound thread waiting for a free buffer gives up once the ring closes.
    if (waveOut_) waveOut_->Close();
    struct Worker {
        std::atomic<bool>& running;
        std::thread& thread;
    };
    Worker workers[] = {{decodeRunning_, decodeThread_},
                        {displayRunning_, displayThread_},
                        {audioRunning_, audioThread_},
                        {commandRunning_, commandThread_}};
    for (auto& worker : workers) {
        worker.running = false;
        if (worker.thread.joinable()) worker.thread.join();
    }

    CloseMedia();
    CloseAudioOut();
    ClearQueues();
}

void KV_Dialog::threadDecode() {
    bool behind = false;
    while (decodeRunning_) {
        // Behind the clock the steps follow each other closely, yet with a
        // pause: a decode thread that never sleeps holds off the painting of
        // both engines (the queue lock is shared).
        const int event =
            events_.waitAny(kEventRebuild, kEventContrast,
                            behind ? rules::kBehindDecodeWaitMs : rules::kDecodeWaitMs);
        behind = false;
        switch (event) {
            case platform::EventSet::kTimeout:
                if (isPaused()) {
                    if (stepping_) {
                        DecodeOnePacket();
                        DecodeOnePacket();
                    } else if (pictureWantedWhilePaused()) {
                        // Held before its first picture, the start waits for
                        // it: the steps follow each other as when behind.
                        const uint32_t began = platform::tickCount();
                        do {
                            DecodeOnePacket();
                            behind = awaitingFirstPicture();
                        } while (behind &&
                                 platform::tickCount() - began < rules::kCatchUpBurstMs);
                    }
                } else {
                    // Behind the clock (a machine that held the engine up),
                    // or before the first picture, steps follow each other
                    // for a while before the pause, so that it catches up
                    // however long it was held.
                    const uint32_t began = platform::tickCount();
                    do {
                        DecodeOnePacket();
                        behind = decodingBehind() || awaitingFirstPicture();
                    } while (behind && platform::tickCount() - began < rules::kCatchUpBurstMs);
                }
                break;
            case kEventRebuild: {
                int w, h;
                {
                    std::lock_guard<std::mutex> lock(engineMutexes().changeDimension);
                    w = targetWidth_;
                    h = targetHeight_;
                }
                ChangeDimension(w, h);
                break;
            }
            case kEventSeek:
                landRequestedSeeks();
                break;
            case kEventBrightness: {
                std::lock_guard<std::mutex> lock(engineMutexes().brightness);
                brightnessInUse_ = brightnessReceived_;
                break;
            }
            case kEventContrast: {
                std::lock_guard<std::mutex> lock(engineMutexes().contrast);
                contrastInUse_ = contrastReceived_;
                break;
            }
            default:
                break;
        }
    }
}

void KV_Dialog::threadCommand() {
    while (commandRunning_) ThreadProc_Command();
}

bool KV_Dialog::isPaused() {
    std::lock_guard<std::mutex> lock(engineMutexes().pause);
    return paused_;
}

bool KV_Dialog::isReconfiguring() {
    std::lock_guard<std::mutex> lock(engineMutexes().changeDecode);
    return reconfiguring_;
}

void KV_Dialog::setReconfiguring(bool value) {
    std::lock_guard<std::mutex> lock(engineMutexes().changeDecode);
    reconfiguring_ = value;
}

void KV_Dialog::setTargetSize(int width, int height) {
    std::lock_guard<std::mutex> lock(engineMutexes().changeDimension);
    targetWidth_ = width;
    targetHeight_ = height;
}

// ---- window handlers (UI thread)

KV_Dialog::Rect KV_Dialog::windowRect() {
    std::lock_guard<std::mutex> lock(savedLock_);
    return {windowX_, windowY_, windowWidth_, windowHeight_};
}

// A window (and so the picture) is never larger than the screens can show: a
// "move" with a huge size must not make pictures of gigabytes. Under the
// rectangle's lock, so that a "move" meanwhile is not undone.
void KV_Dialog::limitWindowSize() {
    std::lock_guard<std::mutex> lock(savedLock_);
    int w = windowWidth_, h = windowHeight_;
    window_.limitToScreens(w, h);
    windowWidth_ = w;
    windowHeight_ = h;
}

void KV_Dialog::OnSize() {
    limitWindowSize();
    const Rect rect = windowRect();
    window_.moveTo(rect.x, rect.y, rect.width, rect.height);
    if (fullScreen_) {
        int sw = 0, sh = 0;
        window_.screenSize(sw, sh);
        setTargetSize(sw, sh);
    } else {
        setTargetSize(rect.width, rect.height);
    }
    events_.set(kEventRebuild);
    // A paused engine shows its picture at the new size at once.
    window_.invalidate();
}

void KV_Dialog::ToggleFullScreen() {
    if (isPaused()) return;
    if (fullScreen_) {
        Rect normal;
        {
            std::lock_guard<std::mutex> lock(savedLock_);
            normal = saved_;
            windowX_ = normal.x;
            windowY_ = normal.y;
            windowWidth_ = normal.width;
            windowHeight_ = normal.height;
            fullScreen_ = false;
        }
        setTargetSize(normal.width, normal.height);
        events_.set(kEventRebuild);
        OnSize();
        if (!isPaused()) SendStateByCode(KV_PLAYING_MAKESYNC_STATE);
        SendStateByCode(isMain_ ? KV_MAIN_NORMALSIZE_STATE : KV_SUB_NORMALSIZE_STATE);
    } else {
        int sw = 0, sh = 0;
        window_.screenSize(sw, sh);
        {
            std::lock_guard<std::mutex> lock(savedLock_);
            fullScreen_ = true;
            windowX_ = 0;
            windowY_ = 0;
            windowWidth_ = sw;
            windowHeight_ = sh;
        }
        setTargetSize(sw, sh);
        events_.set(kEventRebuild);
        OnSize();
        SendStateByCode(isMain_ ? KV_MAIN_FULLSIZE_STATE : KV_SUB_FULLSIZE_STATE);
    }
}

void KV_Dialog::onDoubleClick() { ToggleFullScreen(); }

void KV_Dialog::onMessage(WindowMessage msg) {
    switch (msg) {
        case WindowMessage::Size:
            OnSize();
            break;
        case WindowMessage::EndOfPlay:
            endOfPlay_ = true;
            window_.quit();
            break;
        case WindowMessage::SeekDone:
            events_.set(kEventSeekDone);
            break;
    }
}

// A paint draws what the display (or a step) chose; any other repaint (an
// exposure, a new window size) shows the picture on screen again, scaled to
// the window, so it keeps matching the position. A capture is saved first:
// its picture may be the one on screen before this paint.
void KV_Dialog::onPaint() {
    if (captureRequested_.exchange(false)) saveCapture();
    if (!DrawFrame()) RedrawShownPicture();
}

// ---- reports

const char* KV_Dialog::stateText(int code) {
    switch (code) {
        case KV_STOPPED_STATE:
            return protocol::report::kStopped;
        case KV_PAUSED_STATE:
            return protocol::report::kPaused;
        case KV_PLAYING_STATE:
            return protocol::report::kPlaying;
        case KV_PLAYING_MAKESYNC_STATE:
            return protocol::report::kPlayingMakeSync;
        case KV_PLAYING_ONESHOT_STATE:
            return protocol::report::kPlayingOneShot;
        case KV_LOADING_STATE:
            return protocol::report::kLoading;
        case KV_MAIN_FULLSIZE_STATE:
            return protocol::report::kMainFullSize;
        case KV_MAIN_NORMALSIZE_STATE:
            return protocol::report::kMainNormalSize;
        case KV_SUB_FULLSIZE_STATE:
            return protocol::report::kSubFullSize;
        case KV_SUB_NORMALSIZE_STATE:
            return protocol::report::kSubNormalSize;
        case KV_MAIN_CAPTURED_STATE:
            return protocol::report::kMainCaptured;
        case KV_MAIN_READY_STATE:
            return protocol::report::kMainReady;
        case KV_SUB_READY_STATE:
            return protocol::report::kSubReady;
        default:
            return nullptr;
    }
}

void KV_Dialog::sendText(platform::UdpSocket& socket, uint16_t port, const char* text) {
    // Any local user may bind the report ports: what is played is told only
    // to a socket of this engine's own user (the viewer checks the command
    // ports the same way).
    if (!protocol::heldByOwnUser(port)) return;
    // Each report is one datagram: its text and the terminating NUL.
    char buffer[1024] = {};
    std::snprintf(buffer, sizeof buffer, "%s", text);
    if (socket.sendTo(port, buffer, std::strlen(buffer) + 1) >= 0) return;
    // The viewer misses this report; play goes on. Said once, not per picture.
    if (!reportFailureSaid_.exchange(true))
        std::fprintf(stderr, "KV_MediaPlayer: a report to port %u cannot be sent: %s\n", port,
                     std::strerror(errno));
}

void KV_Dialog::SendStateByCode(int code) {
    const bool subMaySend = code == KV_PLAYING_MAKESYNC_STATE || code == KV_SUB_FULLSIZE_STATE ||
                            code == KV_SUB_NORMALSIZE_STATE || code == KV_SUB_READY_STATE;
    if (!isMain_ && !subMaySend) return;
    const char* text = stateText(code);
    if (text) sendText(stateSender_, kStatePort, text);
}

void KV_Dialog::SendFramePosition(bool end) {
    if (!isMain_ && !end) return;
    char text[32];
    if (end)
        std::snprintf(text, sizeof text, "%d", videoFrameCount_);
    else
        std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(currentDts_.load()));
    sendText(reportSender_, kReportPort, text);
}

void KV_Dialog::SendMediaInfo() {
    if (!isMain_) return;
    char text[64];
    std::snprintf(text, sizeof text, "%s%lu", protocol::report::kDurationPrefix,
                  static_cast<unsigned long>(static_cast<uint32_t>(duration_)));
    sendText(reportSender_, kReportPort, text);
    std::snprintf(text, sizeof text, "%s%d", protocol::report::kFrameCountPrefix, videoFrameCount_);
    sendText(reportSender_, kReportPort, text);
}
