/*
 * Builds the table, its lights, the flames around the board and the music sources, and wires them
 * into the components that drive them. The three builders with such a component create its object
 * inactive, fill in the fields, then activate it, so it does not start with half its references
 * missing. Much of what they make begins dark or silent: the rings and the boss light are
 * disabled, the effects have a zero rate and the sounds a zero volume. Whoever drives them raises
 * those values later.
 */
#include "app/TableLayout.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VisualEffect.h"
#include "game/board/GameBoard.h"
#include "game/presentation/BoardFlames.h"
#include "game/presentation/LightingManager.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/OscillateLight.h"

namespace {

// The lights' levels are written on the scale the lighting manager uses (an overhead light of 27.2); their colours
// bring that back to what the renderer's lights expect, where 1 is a plain white light.
constexpr float kOverheadScale = 1.0f / 27.2f;
// The side lights' levels are on a different scale from the overhead one, so they get their own
// factor.
constexpr float kSideScale = 0.05f;

// Colour and intensity are set apart: the colour carries the scale factor, the intensity the
// manager's level. An overhead level of 27.2 with a white of 1/27.2 comes out as 1.
engine::Light* AddLight(engine::Scene& scene, const char* name, engine::LightType type, glm::vec3 at, glm::vec3 lookAt,
                        glm::vec3 color, float intensity) {
    engine::GameObject* go = scene.CreateObject(name);
    go->transform().SetPosition(at);
    // A point light shines all round, so its lookAt argument is ignored.
    if (type != engine::LightType::POINT) go->transform().LookAt(lookAt);
    auto* light = go->AddComponent<engine::Light>();
    light->type = type;
    light->color = color;
    light->intensity = intensity;
    light->range = 8.0f;
    return light;
}

// Puts the flicker on the light's own object and points it at that light; the caller still has to
// hand the result to the lighting manager.
OscillateLight* Flicker(engine::Light* light) {
    auto* oscillate = light->gameObject()->AddComponent<OscillateLight>();
    oscillate->l = light;
    return oscillate;
}

// A flat, see-through ring that starts unseen: its renderer is disabled and its glow is zero. Both
// have to be raised before the ring shows with its glow, while the glow's colour is already set
// here.
engine::MeshRenderer* FlameRing(engine::Scene& scene, engine::GameObject* parent, const char* name, float inner,
                                float outer, float y, glm::vec4 color, glm::vec3 glow) {
    engine::GameObject* go = scene.CreateObject(name, &parent->transform());
    go->transform().SetLocalPosition(glm::vec3(0, y, 0));
    auto material = std::make_shared<engine::Material>(engine::Shading::UNLIT, color);
    material->transparent = true;
    material->SetColor("_EmissionColor", glm::vec4(glow, 1.0f));
    material->SetFloat("_EmissionIntensity", 0.0f);
    auto* r = go->AddComponent<engine::MeshRenderer>(engine::Mesh::Ring(inner, outer, 96), material);
    r->SetEnabled(false);
    return r;
}

// The asset is attached at once but the rate scale starts at zero, so the effect is in place
// without being at work yet.
engine::VisualEffect* FlameEffect(engine::Scene& scene, engine::GameObject* parent, const char* name,
                                  const char* asset) {
    engine::GameObject* go = scene.CreateObject(name, &parent->transform());
    auto* fx = go->AddComponent<engine::VisualEffect>();
    fx->SetAssetByName(asset);
    fx->SetFloat("_RateScale", 0.0f);
    return fx;
}

}  // namespace

engine::GameObject* BuildTable(engine::Scene& scene) {
    engine::GameObject* table = scene.CreateObject("Table");
    auto* top = scene.CreateObject("Tabletop", &table->transform());
    // The scale sits on this child rather than on the table, so objects parented to the returned
    // table are not squashed with it.
    top->transform().SetLocalPosition(glm::vec3(0.0f, -0.09f, 0.0f));
    top->transform().SetLocalScale(glm::vec3(5.0f, 0.12f, 5.0f));
    top->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Cylinder(96), std::make_shared<engine::Material>(engine::Shading::LIT, glm::vec4(0.24f, 0.15f, 0.1f, 1.0f)));
    // The animator is on the root, so motion it gives the root carries the tabletop and whatever
    // else is attached.
    auto* animator = table->AddComponent<engine::Animator>();
    animator->controller = engine::AnimatorController::Load("Animators/Table");
    return table;
}

void BuildTableLights(engine::Scene& scene) {
    engine::GameObject* holder = scene.CreateObject("Lighting");
    // Inactive until every light and flicker below is assigned. The lights are separate objects in
    // the scene, not children, so switching the holder does not switch them.
    holder->SetActive(false);
    auto* lighting = holder->AddComponent<LightingManager>();
    const glm::vec3 white(kOverheadScale);
    // For a directional light only the line from position to target matters: (0.3, -1, 0.4), half
    // a unit sideways for each unit down, or about 27 degrees off vertical.
    lighting->overheadLight = AddLight(scene, "Overhead Light", engine::LightType::DIRECTIONAL, glm::vec3(0.0f, 4.0f, 0.0f),
                                       glm::vec3(0.3f, 3.0f, 0.4f),
                                       white, LightingManager::OverheadNormal);
    // A narrow cone on the board, warm and dim around it.
    engine::Light* boss = AddLight(scene, "Boss Spotlight", engine::LightType::SPOT, glm::vec3(0.0f, 5.0f, -0.5f),
                                   glm::vec3(0.0f), glm::vec3(1.0f, 0.55f, 0.45f) * (2.5f * kOverheadScale),
                                   LightingManager::OverheadNormal);
    boss->spotAngle = 50.0f;
    // Only the component is disabled, so the object stays active and the light can be switched on
    // by itself.
    boss->SetEnabled(false);
    lighting->overheadBoss = boss;
    // Left and right mirror each other across the board at x -2.6 and 2.6, with slightly different
    // tints.
    engine::Light* left = AddLight(scene, "Left Light", engine::LightType::POINT, glm::vec3(-2.6f, 1.2f, 0.4f),
                                   glm::vec3(0.0f), glm::vec3(1.0f, 0.55f, 0.3f) * kSideScale, LightingManager::LeftNormal);
    engine::Light* right = AddLight(scene, "Right Light", engine::LightType::POINT, glm::vec3(2.6f, 1.2f, 0.4f),
                                    glm::vec3(0.0f), glm::vec3(1.0f, 0.5f, 0.3f) * kSideScale, LightingManager::RightNormal);
    engine::Light* scroll = AddLight(scene, "Scroll Light", engine::LightType::POINT, glm::vec3(1.75f, 0.8f, 0.9f),
                                     glm::vec3(0.0f), glm::vec3(1.0f, 0.85f, 0.6f) * kSideScale, LightingManager::ScrollNormal);
    lighting->leftLight = left;
    lighting->rightLight = right;
    lighting->scrollLight = scroll;
    lighting->leftOscillate = Flicker(left);
    lighting->rightOscillate = Flicker(right);
    lighting->scrollOscillate = Flicker(scroll);
    // From here the manager is active with all its references set.
    holder->SetActive(true);
}

void BuildBoardFlames(engine::Scene& scene, GameBoard& board) {
    // Flames go under the board's content when there is one, so they move and hide with it;
    // otherwise under the board itself.
    engine::GameObject* parent = board.content ? board.content.Get() : board.gameObject();
    engine::GameObject* go = scene.CreateObject("Board Flames", &parent->transform());
    go->SetActive(false);
    auto* flames = go->AddComponent<BoardFlames>();
    // All ring sizes are multiples of this radius, so the flames fit whatever size the board has.
    // With a radius of 2, the minor ring runs from 2.04 to 2.32.
    const float r = board.ThirdCircleRadius;
    // The three rings overlap, so each lies 0.001 higher than the one before; at equal heights
    // their surfaces would flicker through each other.
    flames->flameWavesMinor = FlameRing(scene, go, "Flame Waves Minor", r * 1.02f, r * 1.16f, 0.006f,
                                        glm::vec4(0.3f, 0.08f, 0.01f, 0.55f), glm::vec3(1.0f, 0.45f, 0.1f));
    flames->flameWavesMajor = FlameRing(scene, go, "Flame Waves Major", r * 0.9f, r * 1.22f, 0.007f,
                                        glm::vec4(0.3f, 0.05f, 0.01f, 0.45f), glm::vec3(1.0f, 0.25f, 0.05f));
    flames->flameSparks = FlameRing(scene, go, "Flame Sparks", r * 1.0f, r * 1.04f, 0.008f,
                                    glm::vec4(0.25f, 0.18f, 0.05f, 0.7f), glm::vec3(1.0f, 0.85f, 0.4f));
    flames->t1FX = FlameEffect(scene, go, "Tier 1 Flames", "VFX/FlamesTier1");
    flames->t2FX = FlameEffect(scene, go, "Tier 2 Flames", "VFX/FlamesTier2");
    flames->t3FX = FlameEffect(scene, go, "Tier 3 Flames", "VFX/FlamesTier3");
    flames->t3Flames = FlameEffect(scene, go, "Tier 3 Extra Flames", "VFX/FlamesTier3Extra");
    engine::GameObject* burst = scene.CreateObject("Flame Burst", &go->transform());
    burst->AddComponent<engine::VisualEffect>()->SetAssetByName("VFX/FlameBurst");
    // The burst has its own inactive state, so activating the flames at the end does not set it
    // off.
    burst->SetActive(false);
    flames->t3FlameBurst = burst;
    // Rises fast to its peak and settles at a steady glow.
    flames->flareOffset = engine::AnimationCurve({{0.0f, 0.2f, 0.0f, 6.0f}, {0.25f, 1.6f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    flames->animationTime = 1.2f;
    auto* ambience = go->AddComponent<engine::AudioSource>();
    ambience->clip = engine::AudioClip::LoadStreamed("Music/FireAmbience");
    ambience->loop = true;
    // Starts playing when the flames are activated, but unheard until its volume is raised.
    ambience->volume = 0.0f;
    ambience->playOnAwake = true;
    flames->flamesAmbient = ambience;
    go->SetActive(true);
}

// Creates one looping source for each track and stores it in the manager's matching field. All are
// children of the holder, so activating it at the end starts them together.
void BuildMusic(engine::Scene& scene) {
    engine::GameObject* holder = scene.CreateObject("MusicManager");
    holder->SetActive(false);
    auto* music = holder->AddComponent<MusicManager>();
    // Pairs a track's name with the manager field that receives its source. A new track needs a
    // field in the manager and a row in the table below.
    struct Track {
        const char* file;
        engine::Handle<engine::AudioSource> MusicManager::*field;
    };
    const Track tracks[] = {{"Main", &MusicManager::mainSFX},           {"Shop", &MusicManager::shopSFX},
                            {"Sloth", &MusicManager::slothMusic},       {"Wrath", &MusicManager::wrathMusic},
                            {"Envy", &MusicManager::envyMusic},         {"Greed", &MusicManager::greedMusic},
                            {"Lust", &MusicManager::lustMusic},         {"Pride", &MusicManager::prideMusic},
                            {"Gluttony", &MusicManager::gluttonyMusic}, {"Devil", &MusicManager::devilMusic},
                            {"DidivAmbience", &MusicManager::didivAmbienceMusic}, {"Didiv", &MusicManager::didivMusic}};
    for (const Track& t : tracks) {
        auto* source = scene.CreateObject(t.file, &holder->transform())->AddComponent<engine::AudioSource>();
        // The name serves twice, as the object's name and as the file under Music, so renaming a
        // row changes which clip is loaded.
        source->clip = engine::AudioClip::LoadStreamed(std::string("Music/") + t.file);
        source->outputBus = engine::AudioBus::MUSIC;
        source->loop = true;
        source->volume = 0.0f;  // every track plays from the start, silent until chosen
        source->playOnAwake = true;
        // Writes through the pointer to member, so the row for Shop fills shopSFX without a branch
        // for each track.
        music->*t.field = source;
    }
    // Must come last: the sources play on waking, so clip, bus and zero volume have to be set by
    // then.
    holder->SetActive(true);
}
