/*
 * Numbered voices and shared clips are mapped here onto the sources and buffers of one OpenAL
 * context. A voice's number is its index in voices_ plus one, and the calls that take a number
 * resolve it through Find, so a number not in use is ignored. A voice holds its clip by shared_ptr
 * while the buffer table holds only a weak_ptr, so a buffer attached to a voice's source cannot be
 * swept under it. Advance drives that sweep and must keep being called for the buffers of dropped
 * clips to be freed.
 */
#include "app/audio/OpenAlBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioClip.h"
#include "engine/HeadlessAudioBackend.h"
#include "engine/Log.h"

namespace rv {

namespace {
// Counted in calls of Advance: at 60 calls a second the buffers are swept every 5 seconds.
constexpr unsigned kFramesBetweenSweeps = 300;
// The game plays a score of mono sounds at most at once; asking for only as many voices as
// it can use keeps the mixer from setting up hundreds of them.
constexpr ALCint kMonoVoices = 32;
// Pairs of attribute and value: 32 mono sources, then 0 stereo sources; the last 0 ends the list.
constexpr ALCint kDefaultContext[] = {ALC_MONO_SOURCES, kMonoVoices, ALC_STEREO_SOURCES, 0, 0};
}  // namespace

std::unique_ptr<AudioBackend> OpenAlBackend::OpenDefault() {
    // When OnDevice fails it has already closed the device, so falling through to the silent
    // backend leaks nothing.
    if (ALCdevice* device = alcOpenDevice(nullptr))
        if (auto backend = OnDevice(device, kDefaultContext)) return backend;
    Log::Warning(
        "no sound device could be opened, so the game plays silent (check the sound setup, or set "
        "ALSOFT_DRIVERS=null to run without one)");
    return std::make_unique<HeadlessAudioBackend>();
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OnDevice(ALCdevice* device, const ALCint* contextAttributes) {
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, contextAttributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
}

OpenAlBackend::~OpenAlBackend() {
    // AL calls act on the current context, so this one is made current before its objects are
    // deleted.
    alcMakeContextCurrent(context_);
    // Sources still held by voices join the spare ones, so one loop deletes both kinds. They must
    // go before the buffers, since AL refuses to delete a buffer that a source still has attached.
    for (Voice& v : voices_)
        if (v.source) spareSources_.push_back(v.source);
    for (ALuint source : spareSources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
    // A context must not be current when it is destroyed, and a device can only be closed once its
    // contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

OpenAlBackend::Voice* OpenAlBackend::Find(int voice) {
    return voice >= 1 && voice <= int(voices_.size()) && voices_[voice - 1].inUse ? &voices_[voice - 1] : nullptr;
}

const OpenAlBackend::Voice* OpenAlBackend::Find(int voice) const {
    return voice >= 1 && voice <= int(voices_.size()) && voices_[voice - 1].inUse ? &voices_[voice - 1] : nullptr;
}

ALuint OpenAlBackend::TakeSource() {
    if (!spareSources_.empty()) {
        const ALuint source = spareSources_.back();
        spareSources_.pop_back();
        return source;
    }
    // Clears any error left by an earlier call, so the check below sees only the result of
    // alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!warnedNoSource_) Log::Warning("the sound device has no more voices; further sounds stay silent");
        warnedNoSource_ = true;
        return 0;
    }
    ++sourcesMade_;
    return source;
}

// Numbers start at 1 and the last one freed is handed out first: after DestroyVoice(2) the next
// voice is 2 again, so a caller must forget a number once it has destroyed it. A voice is made
// even when no source is left.
int OpenAlBackend::CreateVoice() {
    int voice = 0;
    if (!freeVoices_.empty()) {
        voice = freeVoices_.back();
        freeVoices_.pop_back();
    } else {
        voices_.emplace_back();
        voice = int(voices_.size());
    }
    voices_[voice - 1] = Voice{true, TakeSource(), nullptr};
    return voice;
}

void OpenAlBackend::DestroyVoice(int voice) {
    Voice* v = Find(voice);
    if (!v) return;
    if (v->source) {
        alSourceStop(v->source);
        // Detaching the buffer lets a later sweep delete it while the source waits in the pool.
        alSourcei(v->source, AL_BUFFER, 0);
        spareSources_.push_back(v->source);
    }
    *v = Voice{};
    freeVoices_.push_back(voice);
}

ALuint OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // Creates an empty entry for a clip not seen before; its name of 0 marks that no AL buffer
    // exists yet.
    Buffer& buffer = buffers_[clip.get()];
    if (buffer.name && !buffer.clip.expired()) return buffer.name;
    // A new clip, or one that reuses the address of a freed one.
    if (!buffer.name) alGenBuffers(1, &buffer.name);
    const std::vector<float>& samples = clip->Samples();
    pcmScratch_.resize(samples.size());
    // Clamping comes first, so a sample of 1.5 becomes 32767 instead of overflowing, and -1
    // becomes -32767.
    std::transform(samples.begin(), samples.end(), pcmScratch_.begin(),
                   [](float s) { return int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
    alBufferData(buffer.name, AL_FORMAT_MONO16, pcmScratch_.data(), ALsizei(pcmScratch_.size() * sizeof(int16_t)),
                 clip->SampleRate());
    buffer.clip = clip;
    return buffer.name;
}

void OpenAlBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                         bool loop) {
    Voice* v = Find(voice);
    if (!v || !v->source) return;
    // The source is stopped and detached before v->clip lets go of the old clip, since AL rejects
    // a buffer change on a playing source.
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    v->clip = clip && !clip->Samples().empty() && clip->SampleRate() > 0 ? clip : nullptr;
    if (!v->clip) return;  // nothing to play without a clip
    alSourcei(v->source, AL_BUFFER, ALint(BufferFor(v->clip)));
    alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(v->source, AL_GAIN, std::max(0.0f, volume));
    alSourcef(v->source, AL_PITCH, std::max(0.0f, pitch));
    alSourcePlay(v->source);
}

void OpenAlBackend::Pause(int voice) {
    if (Voice* v = Find(voice); v && v->source) alSourcePause(v->source);
}

// The clip stays attached after a stop, so its buffer is kept until the voice plays another clip
// or is destroyed.
void OpenAlBackend::Stop(int voice) {
    if (Voice* v = Find(voice); v && v->source) alSourceStop(v->source);
}

void OpenAlBackend::SetPitch(int voice, float pitch) {
    if (Voice* v = Find(voice); v && v->source) alSourcef(v->source, AL_PITCH, std::max(0.0f, pitch));
}

void OpenAlBackend::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice); v && v->source) alSourcef(v->source, AL_GAIN, std::max(0.0f, volume));
}

// A paused voice counts as not playing, just like a stopped one or one without a source.
bool OpenAlBackend::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    if (!v || !v->source) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlBackend::SetMasterVolume(float volume) { alListenerf(AL_GAIN, std::max(0.0f, volume)); }

void OpenAlBackend::Advance(float) {
    // The device keeps its own time; all that is left is to free the buffers of dropped clips.
    if (++framesSinceSweep_ < kFramesBetweenSweeps) return;
    framesSinceSweep_ = 0;
    ForgetReleasedClips();
}

void OpenAlBackend::ForgetReleasedClips() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.name);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rv
