// The sound device on Win32: a WASAPI stream in shared mode on the default
// output, fed by the shared mixer from a thread of its own that wakes each
// time the device wants more. Without a device there is no sound and the
// game goes on; when the device goes away while playing, the thread keeps
// the mixer running on the clock in silence, so that every sound still ends
// when it would have, and looks for a default device once a second, going
// on with the sound there when one is found.
#include <audioclient.h>
#include <mmdeviceapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/common/backend.h"
#include "platform/common/mixer.h"
#include "platform/common/retry_timer.h"
#include "platform/system.h"
#include "platform/win32/internal.h"

namespace plat {
namespace {

constexpr int kRate = 48000;  // asked for; a device without conversion gives its own
constexpr int kChannels = 2;
// The device's buffer: 40 ms, of which about half is filled at each wake-up.
constexpr REFERENCE_TIME kBufferDuration = 400000;  // in 100 ns units
constexpr DWORD kWaitMs = 200;                      // longer than any buffer: the device is gone
constexpr int kSilentFramesPerStep = kRate / 100;   // 10 ms a step without a device
constexpr uint64_t kRetryMs = 1000;                 // how often a lost device is looked for

// What the stream is fed in: our own 16-bit stereo (converted by Windows), or
// the device's own 32-bit float with any number of channels.
struct Format {
  bool floats = false;
  int channels = kChannels;
  int rate = kRate;
};

template <typename T>
void release(T*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

struct Stream {
  IMMDeviceEnumerator* enumerator = nullptr;
  IMMDevice* device = nullptr;
  IAudioClient* client = nullptr;
  IAudioRenderClient* render = nullptr;
  HANDLE wake = nullptr;
  UINT32 bufferFrames = 0;
  Format format;

  void close() {
    if (client != nullptr) client->Stop();
    release(render);
    release(client);
    release(device);
    release(enumerator);
    if (wake != nullptr) CloseHandle(wake);
    wake = nullptr;
  }
};

// KSDATAFORMAT_SUBTYPE_IEEE_FLOAT, whose definition lives in a library of the
// driver kit.
constexpr GUID kFloatSubtype = {
    0x00000003, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

bool isFloatFormat(const WAVEFORMATEX* format) {
  if (format->wFormatTag == WAVE_FORMAT_IEEE_FLOAT) return format->wBitsPerSample == 32;
  if (format->wFormatTag != WAVE_FORMAT_EXTENSIBLE) return false;
  const auto* extensible = reinterpret_cast<const WAVEFORMATEXTENSIBLE*>(format);
  return IsEqualGUID(extensible->SubFormat, kFloatSubtype) && format->wBitsPerSample == 32;
}

// Sets the client up for our format, letting Windows convert it; where it
// cannot (older systems), in the device's own float format.
bool initialise(Stream& s) {
  const DWORD flags = AUDCLNT_STREAMFLAGS_EVENTCALLBACK;
  const DWORD convert =
      AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM | AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY;
  WAVEFORMATEX own{};
  own.wFormatTag = WAVE_FORMAT_PCM;
  own.nChannels = kChannels;
  own.nSamplesPerSec = kRate;
  own.wBitsPerSample = 16;
  own.nBlockAlign = kChannels * 2;
  own.nAvgBytesPerSec = kRate * own.nBlockAlign;
  if (SUCCEEDED(s.client->Initialize(AUDCLNT_SHAREMODE_SHARED, flags | convert, kBufferDuration, 0,
                                     &own, nullptr))) {
    s.format = Format{};
    return true;
  }
  // A failed Initialize leaves the client unusable: start again with a new one.
  release(s.client);
  if (FAILED(s.device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                                reinterpret_cast<void**>(&s.client)))) {
    return false;
  }
  WAVEFORMATEX* mix = nullptr;
  if (FAILED(s.client->GetMixFormat(&mix)) || mix == nullptr) return false;
  bool ok = isFloatFormat(mix) && mix->nChannels >= 1;
  if (ok) {
    s.format.floats = true;
    s.format.channels = mix->nChannels;
    s.format.rate = static_cast<int>(mix->nSamplesPerSec);
    ok = SUCCEEDED(
        s.client->Initialize(AUDCLNT_SHAREMODE_SHARED, flags, kBufferDuration, 0, mix, nullptr));
  }
  CoTaskMemFree(mix);
  return ok;
}

bool openStream(Stream& s) {
  if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                              __uuidof(IMMDeviceEnumerator),
                              reinterpret_cast<void**>(&s.enumerator))) ||
      FAILED(s.enumerator->GetDefaultAudioEndpoint(eRender, eConsole, &s.device)) ||
      FAILED(s.device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                                reinterpret_cast<void**>(&s.client))) ||
      !initialise(s)) {
    return false;
  }
  s.wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (s.wake == nullptr || FAILED(s.client->SetEventHandle(s.wake)) ||
      FAILED(s.client->GetBufferSize(&s.bufferFrames)) ||
      FAILED(s.client->GetService(__uuidof(IAudioRenderClient),
                                  reinterpret_cast<void**>(&s.render)))) {
    return false;
  }
  // The stream starts on a buffer of silence.
  BYTE* data = nullptr;
  if (FAILED(s.render->GetBuffer(s.bufferFrames, &data)) ||
      FAILED(s.render->ReleaseBuffer(s.bufferFrames, AUDCLNT_BUFFERFLAGS_SILENT))) {
    return false;
  }
  return SUCCEEDED(s.client->Start());
}

std::atomic<bool> running{false};
std::atomic<bool> opened{false};

// The thread feeding the device. A program closed through its window ends
// without closing the sound: the thread is stopped as the program ends.
struct Worker {
  std::thread thread;
  ~Worker() {
    if (!thread.joinable()) return;
    running.store(false);
    thread.join();
  }
};
Worker worker;

// For developers (VORLANX_DEBUG): how much was fed, every ten seconds of sound.
void reportFed(Stream& s, UINT32 frames, uint64_t* fed, int* wakes) {
  *fed += frames;
  ++*wakes;
  const uint64_t period = static_cast<uint64_t>(s.format.rate) * 10;
  if (*fed < period) return;
  char line[96];
  std::snprintf(line, sizeof line, "audio: %llu frames fed in %d wake-ups\n",
                static_cast<unsigned long long>(*fed), *wakes);
  debugOutput(line);
  *fed = 0;
  *wakes = 0;
}

// Fills what the device has room for; false when the device is gone.
bool feed(Stream& s, std::vector<int16_t>& scratch, uint64_t* fed, int* wakes) {
  UINT32 padding = 0;
  if (FAILED(s.client->GetCurrentPadding(&padding))) return false;
  const UINT32 frames = s.bufferFrames - padding;
  if (frames == 0) return true;
  reportFed(s, frames, fed, wakes);
  BYTE* data = nullptr;
  if (FAILED(s.render->GetBuffer(frames, &data))) return false;
  if (!s.format.floats) {
    mixerRender(reinterpret_cast<int16_t*>(data), static_cast<int>(frames), s.format.rate);
  } else {
    scratch.resize(static_cast<size_t>(frames) * kChannels);
    mixerRender(scratch.data(), static_cast<int>(frames), s.format.rate);
    float* out = reinterpret_cast<float*>(data);
    const int channels = s.format.channels;
    for (UINT32 f = 0; f < frames; ++f) {
      for (int c = 0; c < channels; ++c) {
        // A mono device hears the left side; beyond the first two, silence.
        const int16_t sample = c < kChannels ? scratch[f * kChannels + c] : 0;
        out[f * channels + c] = static_cast<float>(sample) / 32768.0f;
      }
    }
  }
  return SUCCEEDED(s.render->ReleaseBuffer(frames, 0));
}

// Runs the mixer on the clock with nothing to hear: each step mixes the
// frames of the time that has passed (a Sleep lasts as long as the system's
// timer makes it, often more than asked). Meanwhile the default device is
// asked for once a second; true when `stream` is open on one again, false
// when the sound is closed first.
bool runSilently(int rate, Stream& stream) {
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  std::vector<int16_t> scratch;
  uint64_t mixed = 0;
  RetryTimer retry(kRetryMs);
  while (running.load()) {
    if (retry.due(GetTickCount64())) {
      if (openStream(stream)) return true;
      stream.close();
    }
    Sleep(1000 * kSilentFramesPerStep / kRate);
    QueryPerformanceCounter(&now);
    const uint64_t due = static_cast<uint64_t>(now.QuadPart - start.QuadPart) *
                         static_cast<uint64_t>(rate) / static_cast<uint64_t>(frequency.QuadPart);
    const int frames = static_cast<int>(std::min<uint64_t>(due - mixed, uint64_t{1} << 16));
    mixed = due;
    if (frames <= 0) continue;
    scratch.resize(static_cast<size_t>(frames) * kChannels);
    mixerRender(scratch.data(), frames, rate);
  }
  return false;
}

void reportStream(const Stream& stream) {
  char line[96];
  std::snprintf(line, sizeof line, "audio: WASAPI, %d Hz, %s, %u frames a buffer\n",
                stream.format.rate, stream.format.floats ? "the device's float format" : "16-bit",
                stream.bufferFrames);
  debugOutput(line);
}

// Feeds the stream until the sound is closed (true) or the device is gone
// (false).
bool play(Stream& stream) {
  std::vector<int16_t> scratch;
  uint64_t fed = 0;
  int wakes = 0;
  while (running.load()) {
    if (WaitForSingleObject(stream.wake, kWaitMs) != WAIT_OBJECT_0) {
      // No wake-up in far longer than the buffer: the device may have stopped.
      UINT32 padding = 0;
      if (FAILED(stream.client->GetCurrentPadding(&padding))) return false;
      continue;
    }
    if (!feed(stream, scratch, &fed, &wakes)) return false;
  }
  return true;
}

void runStream(HANDLE started) {
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
  Stream stream;
  const bool ok = com && openStream(stream);
  if (ok) {
    reportStream(stream);
  } else {
    debugOutput("audio: no sound device\n");
  }
  opened.store(ok);
  SetEvent(started);
  if (ok) {
    while (!play(stream)) {
      const int rate = stream.format.rate;
      stream.close();
      debugOutput("audio: the sound device went away\n");
      if (!runSilently(rate, stream)) break;
      reportStream(stream);
    }
  }
  stream.close();
  if (com) CoUninitialize();
}

}  // namespace

bool audioIsOpen() {
  return running.load() && opened.load();
}

bool audioOpen() {
  if (audioIsOpen()) return true;
  if (worker.thread.joinable()) audioClose();
  HANDLE started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (started == nullptr) return false;
  running.store(true);
  opened.store(false);
  worker.thread = std::thread(runStream, started);
  WaitForSingleObject(started, INFINITE);
  CloseHandle(started);
  if (!opened.load()) {
    running.store(false);
    worker.thread.join();
    return false;
  }
  return true;
}

void audioClose() {
  if (!worker.thread.joinable()) return;
  running.store(false);
  worker.thread.join();
  opened.store(false);
  mixerStopAll();
}

}  // namespace plat
