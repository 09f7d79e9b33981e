// Command side of KV_Dialog: the command socket and the commands it carries.
#include <cstdio>
#include <mutex>

#include "EngineCommand.h"
#include "EngineMutexes.h"
#include "KV_Dialog.h"
#include "WaveOutQueue.h"
#include "platform/SocketOwner.h"
#include "platform/Tick.h"

void KV_Dialog::ThreadProc_Command() {
    const uint16_t port = isMain_ ? kMainCommandPort : kSubCommandPort;
    // Only the local host may drive the engine: the socket listens on the
    // loopback address, never on the network. It is usually bound already by
    // the constructor, so that commands sent during start-up wait in it.
    if (!commandSocket_.isOpen() && !commandSocket_.bindLocal(port)) {
        // Another engine may still be ending: try again every 100 ms, and say so once.
        if (!commandPortWarned_) {
            commandPortWarned_ = true;
            std::fprintf(stderr, "KV_MediaPlayer: command port %u is taken, retrying\n", port);
        }
        // A socket of another user gives the port back only if that user
        // wants: no command could ever reach this engine. Past a grace period
        // it ends instead of playing out of reach.
        if (platform::heldByAnotherUser(port)) {
            const uint32_t now = platform::tickCount();
            if (foreignPortSince_ == 0) foreignPortSince_ = now ? now : 1;
            if (now - foreignPortSince_ >= kForeignPortGraceMs) {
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
        for (int i = 0; i < 10 && commandRunning_; ++i) platform::sleepMs(10);
        return;
    }
    char buffer[512];
    while (commandRunning_) {
        // At most 511 bytes, so the terminating NUL stays inside the buffer;
        // the wait is bounded so that the run flag is seen when the engine ends.
        uint32_t arrived = 0;
        platform::UdpEndpoint sender;
        const int received =
            commandSocket_.receive(buffer, sizeof buffer - 1, 100, &arrived, &sender);
        if (received < 0) continue;
        // Any local user can send to the port: only the engine's own user may
        // drive it (and have captures written in its name).
        if (!platform::fromOwnUser(sender)) {
            if (!foreignSenderWarned_) {
                foreignSenderWarned_ = true;
                std::fprintf(stderr,
                             "KV_MediaPlayer: ignoring commands from a socket of another user\n");
            }
            continue;
        }
        buffer[received] = '\0';
        ExecuteCommand(std::string(buffer, received), arrived);
        platform::sleepMs(1);
    }
}

void KV_Dialog::ExecuteCommand(const std::string& text, uint32_t arrivalTick) {
    using Kind = EngineCommand::Kind;
    const EngineCommand cmd = EngineCommand::parse(text);
    switch (cmd.kind) {
        case Kind::None: break;
        case Kind::SpeedUp: SpeedUp(); break;
        case Kind::SpeedDown: SpeedDown(); break;
        case Kind::Pause: TogglePause(); break;
        case Kind::PlayNormal: PlayNormal(); break;
        case Kind::PreOneFrame:
            SendStateByCode(KV_PLAYING_ONESHOT_STATE);
            speedLevel_ = 5;
            skipCountdown_ = 1;
            break;
        case Kind::OneFrame: ShowOneFrame(); break;
        case Kind::Hide: window_.hide(); break;
        case Kind::Show: window_.show(); break;
        case Kind::Seek:
            // Paced from when the command arrived, which is the same moment for
            // both engines even when one reads it later (still starting up).
            seekTick_ = arrivalTick ? arrivalTick : platform::tickCount();
            seekAnchorMs_ = cmd.seekUs / 1000;
            SetSeekTime(static_cast<int32_t>(cmd.seekUs));
            events_.set(kEventSeek);
            break;
        case Kind::Brightness: {
            std::lock_guard<platform::NamedMutex> lock(engineMutexes().brightness);
            brightnessReceived_ = cmd.value;
            events_.set(kEventBrightness);
            break;
        }
        case Kind::Contrast: {
            std::lock_guard<platform::NamedMutex> lock(engineMutexes().contrast);
            contrastReceived_ = cmd.value;
            events_.set(kEventContrast);
            break;
        }
        case Kind::Capture: {
            std::lock_guard<std::mutex> lock(captureLock_);
            capturePath_ = cmd.path;
            events_.set(kEventCapture);
            break;
        }
        case Kind::Volume: {
            std::lock_guard<platform::NamedMutex> lock(engineMutexes().volume);
            volume_ = cmd.value;
            events_.set(kEventVolume);
            break;
        }
        case Kind::Mute: events_.set(kEventMute); break;
        case Kind::Move:
            windowX_ = cmd.x;
            windowY_ = cmd.y;
            saved_.x = cmd.x;
            saved_.y = cmd.y;
            if (cmd.width != 0) windowWidth_ = saved_.width = cmd.width;
            if (cmd.height != 0) windowHeight_ = saved_.height = cmd.height;
            window_.sendMessage(platform::WindowMessage::Size);
            break;
    }
}

void KV_Dialog::TogglePause() {
    bool nowPaused;
    {
        std::lock_guard<platform::NamedMutex> lock(engineMutexes().pause);
        paused_ = !paused_;
        nowPaused = paused_;
    }
    if (nowPaused) {
        if (waveOut_) waveOut_->PauseHandOver();
        SendStateByCode(KV_PAUSED_STATE);
    } else {
        SendStateByCode(KV_PLAYING_STATE);
    }
}

void KV_Dialog::PlayNormal() {
    stepping_ = false;
    speedLevel_ = 0;
    skipCountdown_ = 1;
    SendStateByCode(KV_PLAYING_MAKESYNC_STATE);
    SendStateByCode(KV_PLAYING_STATE);
    std::lock_guard<platform::NamedMutex> lock(engineMutexes().pause);
    paused_ = false;
}
