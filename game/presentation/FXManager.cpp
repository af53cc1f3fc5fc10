/*
 * Turns requests by name into sounds and effect objects. PlaySFX only appends to Requests; the
 * SFXExecutor routine begun in Start takes that queue every few frames and hands its entries to
 * ExecuteSFX, which uses the shared source or an object that is destroyed later. Effects skip the
 * queue: PlayVFX spawns them at once from cached assets. The static QueueSFX and SpawnVFX do
 * nothing until Awake has set Instance.
 */
#include "game/presentation/FXManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"

namespace {
// The key of the click listeners this manager puts on buttons.
constexpr std::uintptr_t kClickTag = 0xC11C;
}  // namespace

// The first instance wins: a later one returns before it takes a source or subscribes to buttons,
// so one click does not queue from two managers.
void FXManager::Awake() {
    if (Instance) {
        engine::Log::Warning("There are multiple FXManager instances in the scene, destroying one.");
        GetScene()->Destroy(this);
        return;
    }
    Instance = this;
    primarySFXSource = GetComponent<engine::AudioSource>();
    if (!primarySFXSource) primarySFXSource = gameObject()->AddComponent<engine::AudioSource>();
    // Only the buttons that exist now click; buttons made later get no sound.
    for (engine::Button* button : GetScene()->FindObjectsOfType<engine::Button>(true))
        button->onClick.Subscribe(*this, engine::ListenerKey(this, kClickTag), [this] { PlayClickSound(); });
}

void FXManager::Start() { StartRoutine(SFXExecutor()); }

// The listeners capture this, so they are taken off the buttons here. The key built from this and
// kClickTag matches the one used in Awake and leaves other listeners alone.
void FXManager::OnDisable() {
    if (!GetScene()) return;
    for (engine::Button* button : GetScene()->FindObjectsOfType<engine::Button>(true))
        button->onClick.Unsubscribe(engine::ListenerKey(this, kClickTag));
}

void FXManager::OnDestroy() {
    // A duplicate that Awake rejected also ends up here; the check keeps it from clearing the
    // surviving manager.
    if (Instance == this) Instance = nullptr;
}

void FXManager::PlayClickSound() { PlaySFX("UIClick", 1.0f, std::nullopt, false, false, 1.0f); }

void FXManager::PlaySFX(const std::string& name, float volume, std::optional<glm::vec3> pos, bool newSource,
                        bool pitchShift, float desiredPitch) {
    // Requests are matched by name alone: two for the same name at different positions before a
    // flush give one sound, at the first position.
    for (const auto& request : Requests)
        if (request.Name == name) return;  // the one already waiting keeps its own volume and flags
    Requests.push_back(SFXRequest{name, volume, pos, newSource, pitchShift, desiredPitch});
}

engine::Routine FXManager::SFXExecutor() {
    for (;;) {
        // The queue is taken before it is played, so a request made while it plays waits for the next flush
        // instead of being emptied away unplayed.
        std::vector<SFXRequest> batch;
        batch.swap(Requests);
        for (const auto& r : batch) ExecuteSFX(r.Name, r.Volume, r.Position, r.NewSource, r.PitchShift, r.DesiredPitch);
        for (int i = 0; i < FlushFrames; ++i) co_await engine::WaitForEndOfFrame();
    }
}

void FXManager::ExecuteSFX(const std::string& name, float volume, std::optional<glm::vec3> pos, bool newSource,
                           bool pitchShift, float desiredPitch) {
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(sfxDirectory + name);
    // A plain request overlaps others on the shared source and is dropped silently when the clip
    // or source is missing. A position, a pitch shift or newSource needs settings of its own,
    // hence a separate object below.
    if (!newSource && !pitchShift && !pos) {
        engine::AudioSource* shared = primarySFXSource.Get();
        if (!shared || !clip) return;
        shared->PlayOneShot(clip, volume);
        shared->volume = volume;
        return;
    }
    if (!clip) {
        engine::Log::Error("FXManager could not find AudioClip with name '" + name + "'");
        return;
    }
    engine::GameObject* copy = nullptr;
    // An unset or unknown template falls back to a bare object, which gets its audio source below.
    if (!sfxPrefab.empty() && engine::Templates::Has(sfxPrefab)) copy = engine::Templates::Instantiate(sfxPrefab);
    if (!copy) copy = GetScene()->CreateObject("SFX");
    engine::AudioSource* source = copy->GetComponent<engine::AudioSource>();
    if (!source) source = copy->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->outputBus = sfxMixer;
    // A request with only a position keeps the source's own pitch; desiredPitch is ignored for it.
    if (newSource || pitchShift) source->pitch = desiredPitch;
    source->volume = volume;
    if (pos) {
        copy->transform().SetPosition(*pos);
        source->spatial = true;
    }
    // The offset is added to the desired pitch, so 1.0 plays somewhere between 0.8 and 1.2.
    if (pitchShift) source->pitch += engine::Random::Instance().Range(-PitchJitter, PitchJitter);
    source->Play();
    // Destroyed after the clip's length at pitch 1, whatever the pitch.
    GetScene()->Destroy(copy, clip->Length());
}

std::shared_ptr<engine::VisualEffectAsset> FXManager::GetVFXAsset(const std::string& name) {
    auto it = vfxCache.find(name);
    if (it != vfxCache.end()) return it->second;
    auto asset = engine::VisualEffectAsset::Load(vfxDirectory + name);
    // A failed load is not cached, so the next request for that name tries again.
    if (asset) vfxCache[name] = asset;
    return asset;
}

engine::VisualEffect* FXManager::PlayVFX(const std::string& name, const glm::vec3& position, float scale,
                                         bool renderOnTop) {
    auto asset = GetVFXAsset(name);
    if (!asset) {
        engine::Log::Error("FXManager could not find VisualEffectAsset with name '" + name + "'");
        return nullptr;
    }
    engine::GameObject* copy = nullptr;
    if (!vfxPrefab.empty() && engine::Templates::Has(vfxPrefab)) copy = engine::Templates::Instantiate(vfxPrefab);
    if (!copy) copy = GetScene()->CreateObject("VFX");
    copy->transform().SetPosition(position);
    // The identity rotation (w comes first) replaces whatever rotation the template had.
    copy->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* effect = copy->GetComponent<engine::VisualEffect>();
    if (!effect) effect = copy->AddComponent<engine::VisualEffect>();
    effect->SetAsset(asset);
    if (renderOnTop) effect->sortingOrder = OnTopSortingOrder;
    copy->transform().SetLocalScale(glm::vec3(scale));
    // The effect's object lives as long as the asset's own _Duration says, in seconds.
    if (asset->HasFloat("_Duration")) {
        GetScene()->Destroy(copy, asset->GetFloat("_Duration"));
    } else {
        // insert reports true only the first time a name is added, which limits the warning to one
        // per effect name.
        if (effectsWithoutDuration.insert(name).second)
            engine::Log::Warning("FXManager could not find a _Duration property for VisualEffectAsset with name '" +
                                 name + "'; it is destroyed after " + std::to_string(int(DefaultEffectLife)) + " s");
        GetScene()->Destroy(copy, DefaultEffectLife);
    }
    return effect;
}

// Goes through the same queue as PlaySFX, so repeated names merge here too. It takes no position;
// with both flags false the sound uses the shared source.
void FXManager::QueueSFX(const std::string& name, float volume, bool newSource, bool pitchShift,
                         float desiredPitch) {
    if (FXManager* fx = Instance.Get()) fx->PlaySFX(name, volume, std::nullopt, newSource, pitchShift, desiredPitch);
}

// The result is null without a manager and also when the asset is missing, so callers must check
// it.
engine::VisualEffect* FXManager::SpawnVFX(const std::string& name, const glm::vec3& position, float scale,
                                          bool renderOnTop) {
    if (FXManager* fx = Instance.Get()) return fx->PlayVFX(name, position, scale, renderOnTop);
    return nullptr;
}
