// Sound side of KV_Dialog: volume, mute and feeding the sound ring.
#include <memory>
#include <mutex>

#include "EngineMutexes.h"
#include "KV_Dialog.h"
#include "WaveOutQueue.h"

void KV_Dialog::OpenAudioOut() {
    waveOut_ = std::make_unique<WaveOutQueue>();
    // Without a sound device the engine plays silently.
    waveOut_->InitWaveOut();
}

void KV_Dialog::CloseAudioOut() {
    if (!waveOut_) return;
    waveOut_->PauseHandOver();
    waveOut_->Close();
}

void KV_Dialog::ThreadProc_Audio() {
    while (audioRunning_) {
        const int event = events_.waitAny(kEventVolume, kEventMute, rules::kSoundWaitMs);
        if (event == kEventVolume) {
            int volume;
            {
                std::lock_guard<std::mutex> lock(engineMutexes().volume);
                volume = volume_;
            }
            gain_ = rules::gainForVolume(volume);
            continue;
        }
        if (event == kEventMute) {
            std::lock_guard<std::mutex> lock(engineMutexes().mute);
            audioMuted_ = !audioMuted_;
            continue;
        }

        // While the pair's clock stands still for the partner, so does sound.
        if (!playing_ || isPaused() || pairHolding_) continue;
        FFMPEG_AUDIO_DATA record;
        if (!sounds_.takeOldest(record)) continue;
        // Whole 16-bit samples only: an odd trailing byte is dropped.
        const int samples = record.size / 2;
        std::unique_ptr<int16_t[]> scaled(new (std::nothrow) int16_t[samples]);
        if (!scaled) continue;
        const uint8_t* bytes = record.data.get();
        const float gain = gain_;
        for (int i = 0; i < samples; ++i) {
            const int16_t sample =
                static_cast<int16_t>(bytes[2 * i] | (static_cast<uint16_t>(bytes[2 * i + 1]) << 8));
            scaled[i] = rules::scaleSample(sample, gain);
        }
        bool muted;
        {
            std::lock_guard<std::mutex> lock(engineMutexes().mute);
            muted = audioMuted_;
        }
        if (!muted && waveOut_)
            waveOut_->WriteWaveOut(reinterpret_cast<const uint8_t*>(scaled.get()),
                                   static_cast<size_t>(samples) * 2);
    }
}
