// Command side of KV_Dialog: the command socket and the commands it carries.
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "EngineCommand.h"
#include "EngineMutexes.h"
#include "KV_Dialog.h"
#include "PortOwner.h"
#include "WaveOutQueue.h"
#include "platform/Tick.h"

void KV_Dialog::ThreadProc_Command() {
    const uint16_t port = isMain_ ? kMainCommandPort : kSubCommandPort;
    // Only the local host may drive the engine: the socket listens on the
    // loopback address, never on the network. It is usually bound already by
    // the constructor, so that commands sent during start-up wait in it.
    if (!commandSocket_.isOpen() && !commandSocket_.bindLocal(port)) {
        // Another engine may still be ending: try again now and then, and say so once.
        if (!commandPortWarned_) {
            commandPortWarned_ = true;
            std::fprintf(stderr, "KV_MediaPlayer: command port %u is taken, retrying\n", port);
        }
        // A socket of another user gives the port back only if that user
        // wants: no command could ever reach this engine. Past a grace period
        // it ends instead of playing out of reach.
        if (protocol::heldByAnotherUser(port)) {
            const uint32_t now = platform::tickCount();
            if (foreignPortSince_ == 0) foreignPortSince_ = now ? now : 1;
            if (now - foreignPortSince_ >= rules::kForeignPortGraceMs) {
                std::fprintf(stderr,
                             "KV_MediaPlayer: command port %u is held by another user; no "
                             "command can reach this player, so it ends\n",
                             port);
                commandPortForeign_ = true;
                window_.quit();
                commandRunning_ = false;
                return;
            }
        } else {
            foreignPortSince_ = 0;
        }
        // In short sleeps, so that the engine's end is seen meanwhile.
        constexpr int kSlice = 10;
        for (int i = 0; i < rules::kCommandPortRetryMs / kSlice && commandRunning_; ++i)
            platform::sleepMs(kSlice);
        return;
    }
    // A burst of commands waits in the socket whole, as far as the system allows.
    commandSocket_.setReceiveBuffer(rules::kCommandBufferBytes);
    char buffer[512];
    std::vector<std::pair<std::string, uint32_t>> batch;
    while (commandRunning_) {
        // At most 511 bytes, so the terminating NUL stays inside the buffer;
        // the first wait is bounded so that the run flag is seen when the
        // engine ends; then every datagram waiting is read at once.
        batch.clear();
        for (int wait = rules::kCommandWaitMs; batch.size() < rules::kMostCommandsRead; wait = 0) {
            if (!commandSocket_.waitForDatagram(wait)) break;
            // Counted as waiting from before it leaves the socket until it is
            // carried out, so the display never sees a gap between the two.
            commandsInHand_ = true;
            uint32_t arrived = 0;
            protocol::UdpEndpoint sender;
            const int received =
                commandSocket_.receive(buffer, sizeof buffer - 1, 0, &arrived, &sender);
            if (received < 0) break;
            // Any local user can send to the port: only the engine's own user
            // may drive it (and have captures written in its name).
            if (!protocol::fromOwnUser(sender)) {
                if (!foreignSenderWarned_) {
                    foreignSenderWarned_ = true;
                    std::fprintf(
                        stderr,
                        "KV_MediaPlayer: ignoring commands from a socket of another user\n");
                }
                continue;
            }
            batch.emplace_back(std::string(buffer, received), arrived);
        }
        // Of seeks read one after another only the newest is carried out.
        for (size_t i = 0; i < batch.size() && commandRunning_; ++i) {
            if (i + 1 < batch.size() &&
                EngineCommand::parse(batch[i].first).kind == EngineCommand::Kind::Seek &&
                EngineCommand::parse(batch[i + 1].first).kind == EngineCommand::Kind::Seek)
                continue;
            ExecuteCommand(batch[i].first, batch[i].second);
        }
        commandsInHand_ = false;
    }
}

// Commands sent that this engine has not carried out yet: one held up by a
// busy machine reads them late, and they may set its clock anew.
bool KV_Dialog::commandsWaiting() const { return commandsInHand_ || commandSocket_.hasWaiting(); }

// The commands that set the pair's clock: both engines get them with one
// moment.
bool KV_Dialog::startsEpoch(EngineCommand::Kind kind) {
    using Kind = EngineCommand::Kind;
    switch (kind) {
        case Kind::SpeedUp:
        case Kind::SpeedDown:
        case Kind::Pause:
        case Kind::PlayNormal:
        case Kind::PreOneFrame:
        case Kind::OneFrame:
        case Kind::Hide:
        case Kind::Show:
        case Kind::Seek:
            return true;
        default:
            return false;
    }
}

void KV_Dialog::ExecuteCommand(const std::string& text, uint32_t arrivalTick) {
    using Kind = EngineCommand::Kind;
    const EngineCommand cmd = EngineCommand::parse(text);
    // When the command was given: the same moment for both engines, however
    // late either one reads it (still starting, held up by a busy machine).
    const uint32_t at = rules::commandMoment(arrivalTick ? arrivalTick : platform::tickCount(),
                                             cmd.stamped, cmd.sentTick);
    // A clock command given to both engines with one moment starts an epoch
    // of the pair's clock (a seek once it is asked for, so that nothing of the
    // old position is told as the new epoch's).
    const bool pairCommand = cmd.stamped && startsEpoch(cmd.kind);
    if (pairCommand && cmd.kind != Kind::Seek) {
        std::lock_guard<std::mutex> lock(clockLock_);
        beginEpoch(at);
    }
    switch (cmd.kind) {
        case Kind::None:
            break;
        case Kind::SpeedUp:
            SpeedUp(at);
            break;
        case Kind::SpeedDown:
            SpeedDown(at);
            break;
        case Kind::Pause:
            TogglePause(at);
            break;
        case Kind::PlayNormal:
            PlayNormal(at);
            break;
        case Kind::PreOneFrame:
            EnterStepping(at);
            break;
        case Kind::OneFrame:
            ShowOneFrame(at);
            break;
        case Kind::Hide:
            HideWindow(at);
            break;
        case Kind::Show:
            ShowWindow(at);
            break;
        case Kind::Seek:
            // The target's picture is due a settling time after the seek was
            // given, in both engines, however long each one takes to land:
            // one that lands late passes over what it is late for. A target
            // outside the recording is ignored.
            if (!mediaOpened_ || cmd.seekUs < 0 || cmd.seekUs > duration_) break;
            SetSeekTime(static_cast<int32_t>(cmd.seekUs));
            {
                std::lock_guard<std::mutex> lock(clockLock_);
                if (pairCommand) beginEpoch(at);
                clock_.seek(at, cmd.seekUs / 1000, rules::kSeekSettleMs);
            }
            events_.set(kEventSeek);
            break;
        case Kind::Brightness: {
            std::lock_guard<std::mutex> lock(engineMutexes().brightness);
            brightnessReceived_ = cmd.value;
            events_.set(kEventBrightness);
            break;
        }
        case Kind::Contrast: {
            std::lock_guard<std::mutex> lock(engineMutexes().contrast);
            contrastReceived_ = cmd.value;
            events_.set(kEventContrast);
            break;
        }
        case Kind::Capture: {
            // The picture on screen at this moment (paused: the one held).
            {
                std::lock_guard<std::mutex> lock(captureLock_);
                capturePath_ = cmd.path;
                captureSince_ = platform::tickCount();
                std::lock_guard<std::mutex> clockLock(clockLock_);
                captureHasTarget_ = clock_.started();
                captureTarget_ = clock_.positionAt(at);
            }
            capturePending_ = true;
            events_.set(kEventCapture);
            break;
        }
        case Kind::Volume: {
            std::lock_guard<std::mutex> lock(engineMutexes().volume);
            volume_ = cmd.value;
            events_.set(kEventVolume);
            break;
        }
        case Kind::Mute:
            events_.set(kEventMute);
            break;
        case Kind::Move: {
            // The normal rectangle is read by a double click on the window's thread.
            std::unique_lock<std::mutex> lock(savedLock_);
            windowX_ = cmd.x;
            windowY_ = cmd.y;
            saved_.x = cmd.x;
            saved_.y = cmd.y;
            if (cmd.width != 0) windowWidth_ = saved_.width = cmd.width;
            if (cmd.height != 0) windowHeight_ = saved_.height = cmd.height;
            lock.unlock();
            window_.sendMessage(platform::WindowMessage::Size);
            break;
        }
    }
    if (pairCommand) takeUpPartnersHold();
}

// Paused, the picture of the pause's moment is shown and held; resumed, play
// goes on from it as from that moment.
void KV_Dialog::TogglePause(uint32_t at) {
    bool nowPaused;
    {
        std::lock_guard<std::mutex> lock(engineMutexes().pause);
        paused_ = !paused_;
        nowPaused = paused_;
        std::lock_guard<std::mutex> clockLock(clockLock_);
        // A pause given before the first picture holds that picture; the
        // viewer hears when it is ready and starts both engines at one moment.
        if (nowPaused && clock_.beforeStart(at)) readyWanted_ = true;
        if (nowPaused)
            clock_.pause(at);
        else
            clock_.resume(at);
    }
    if (nowPaused) {
        if (waveOut_) waveOut_->PauseHandOver();
        SendStateByCode(KV_PAUSED_STATE);
    } else {
        SendStateByCode(KV_PLAYING_STATE);
    }
}

void KV_Dialog::PlayNormal(uint32_t at) {
    stepping_ = false;
    speedLevel_ = 0;
    SendStateByCode(KV_PLAYING_MAKESYNC_STATE);
    SendStateByCode(KV_PLAYING_STATE);
    std::lock_guard<std::mutex> lock(engineMutexes().pause);
    paused_ = false;
    std::lock_guard<std::mutex> clockLock(clockLock_);
    clock_.setRate(at, 1);
    clock_.resume(at);
}

// A hidden window draws nothing and its clock holds the moment it was hidden;
// shown again, play goes on from that picture as of the moment of "show".
// Both engines get both with one moment, so they hold and go on together.
void KV_Dialog::HideWindow(uint32_t at) {
    {
        std::lock_guard<std::mutex> lock(clockLock_);
        clock_.hide(at);
    }
    window_.hide();
}

void KV_Dialog::ShowWindow(uint32_t at) {
    {
        std::lock_guard<std::mutex> lock(clockLock_);
        clock_.show(at);
    }
    window_.show();
}
