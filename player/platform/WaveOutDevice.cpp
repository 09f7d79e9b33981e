#include "platform/WaveOutDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>

#include "platform/MediaLayer.h"

namespace platform {

namespace {

// alsa-lib writes every step of a failed open to stderr, eight lines for a
// machine without a sound card. Its messages are kept to itself; the engine
// says what matters in one line of its own.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    // Only the library SDL has loaded already matters; none is loaded here.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&quietAlsa);
    dlclose(alsa);
}

// No output device at all is no fault worth a word: the machine has no sound.
void tellNoSound() {
    if (SDL_GetNumAudioDevices(0) == 0) return;
    std::fprintf(stderr,
                 "KV_MediaPlayer: no sound device can be opened, playing without sound: %s\n",
                 SDL_GetError());
}

}  // namespace

struct WaveOutDevice::Impl {
    struct Buffer {
        std::vector<uint8_t> data;
        size_t played = 0;
    };

    std::mutex mutex;
    std::condition_variable filled;
    bool running = false;  // the audio thread has asked for sound
    SDL_AudioDeviceID device = 0;
    std::deque<Buffer> queue;
    DoneCallback onDone;
    uint8_t silence = 0;

    // SDL's audio thread: hands out queued sound, silence when there is none.
    static void SDLCALL fill(void* user, Uint8* stream, int len) {
        Impl& d = *static_cast<Impl*>(user);
        size_t wanted = static_cast<size_t>(len);
        size_t finished = 0;
        {
            std::lock_guard<std::mutex> lock(d.mutex);
            if (!d.running) {
                d.running = true;
                d.filled.notify_all();
            }
            while (!d.queue.empty()) {
                Buffer& front = d.queue.front();
                if (front.played >= front.data.size()) {
                    d.queue.pop_front();
                    ++finished;
                    continue;
                }
                if (wanted == 0) break;
                const size_t n = std::min(wanted, front.data.size() - front.played);
                std::memcpy(stream, front.data.data() + front.played, n);
                front.played += n;
                stream += n;
                wanted -= n;
            }
        }
        if (wanted > 0) std::memset(stream, d.silence, wanted);
        // Reported outside the lock: the callback may write the next buffer.
        for (size_t i = 0; i < finished; ++i) d.onDone();
    }

    // Empties the queue and reports every dropped buffer on the calling thread.
    void dropAll() {
        size_t dropped;
        {
            std::lock_guard<std::mutex> lock(mutex);
            dropped = queue.size();
            queue.clear();
        }
        for (size_t i = 0; i < dropped; ++i) onDone();
    }
};

WaveOutDevice::~WaveOutDevice() {
    close();
    delete impl_;
}

bool WaveOutDevice::open(int sampleRate, int channels, DoneCallback onDone) {
    close();
    if (sampleRate <= 0 || channels < 1 || channels > 8) return false;
    if (!impl_) impl_ = new Impl;
    impl_->onDone = onDone ? std::move(onDone) : [] {};

    prepareMediaLayer();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    silenceAlsa();
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_S16LSB;
    want.channels = static_cast<Uint8>(channels);
    // About 64 ms per device period at 8 kHz: short enough for reset to feel
    // immediate, long enough not to wake the audio thread needlessly.
    want.samples = 512;
    want.callback = &Impl::fill;
    want.userdata = impl_;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the device needs, so the
    // callback always sees the format asked for.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        tellNoSound();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->device = device;
        impl_->silence = have.silence;
        impl_->running = false;
    }
    SDL_PauseAudioDevice(device, 0);
    // SDL's audio thread reads SDL's settings (hints) without a lock as it
    // starts, and starting the window layer adds to them: the device counts
    // as open once that thread has asked for its first sound.
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->filled.wait_for(lock, std::chrono::seconds(1), [this] { return impl_->running; });
    return true;
}

bool WaveOutDevice::isOpen() const {
    if (!impl_) return false;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->device != 0;
}

bool WaveOutDevice::write(const void* data, size_t bytes) {
    if (!impl_) return false;
    Impl::Buffer buffer;
    buffer.data.assign(static_cast<const uint8_t*>(data),
                       static_cast<const uint8_t*>(data) + bytes);
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (impl_->device == 0) return false;
    impl_->queue.push_back(std::move(buffer));
    return true;
}

void WaveOutDevice::reset() {
    if (impl_) impl_->dropAll();
}

void WaveOutDevice::close() {
    if (!impl_) return;
    SDL_AudioDeviceID device;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        device = impl_->device;
        impl_->device = 0;  // writes fail from here on
    }
    if (device != 0) {
        // Joins SDL's audio thread: no fill, hence no done report, after this.
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    impl_->dropAll();
}

}  // namespace platform
