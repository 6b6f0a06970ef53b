// The composition of the game screen: the scene and the layer built, the parts made and wired, the
// board's tables and the play state a build starts from.
#include "board/game_layer.h"

#include <type_traits>
#include <typeinfo>

#include "autoplay/auto_player.h"
#include "board/hint_shuffle.h"
#include "board/turn.h"
#include "boosters/boosters.h"
#include "effects/obstacles.h"
#include "effects/score_goals.h"
#include "effects/specials.h"
#include "engine/director.h"
#include "engine/sprite_frame_cache.h"
#include "game/board_events.h"
#include "game/screen_events.h"
#include "hud/hud.h"
#include "modes/versus_mode.h"
#include "screens/game_popups.h"
#include "screens/tutorial.h"
#include "state/globals.h"
#include "state/host_calls.h"
#include "state/scene_flow.h"
#include "state/sound.h"
#include "state/sound_files.h"

engine::Scene* GameLayer::createScene() {
  engine::Scene* scene = engine::Scene::create();
  if (GameLayer* layer = GameLayer::create()) {
    scene->add_child(layer);
  } else {
    // No board without a stage file: the scene hands straight back to the menu.
    scene->schedule_once([](float) { go_to_scene(SceneName::menu); }, 0, "back_to_menu");
  }
  return scene;
}

GameLayer* GameLayer::create() {
  auto* layer = new GameLayer();
  return engine::finish_create(layer, layer->init());
}

namespace {

// The HUD's questions to the parts above it, answered by the boosters and the
// automatic player.
class LayerHudAsks final : public HudAsks {
 public:
  explicit LayerHudAsks(GameLayer& layer) : layer_(layer) {}
  const char* item_picture(int item) const override { return Boosters::item_picture(item); }
  bool is_item_locked(int item) const override { return Boosters::is_item_locked(item); }
  void clear_auto_switch() override { layer_.auto_player().clear_switch(); }

 private:
  GameLayer& layer_;
};

}  // namespace

// The constructor only prepares the containers; the build does the rest.
GameLayer::GameLayer()
    : board_events_(std::make_unique<GameBoardEvents>(*this)),
      screen_events_(std::make_unique<GameScreenEvents>(*this)),
      board_(std::make_unique<Board>(*this)),
      specials_(std::make_unique<Specials>(*this)),
      hint_shuffle_(std::make_unique<HintShuffle>(*this)),
      boosters_(std::make_unique<Boosters>(*this)),
      auto_player_(std::make_unique<AutoPlayer>(*this)),
      popups_(std::make_unique<GamePopups>(*this)) {
  hud_ = std::make_unique<Hud>(*this, std::make_unique<LayerHudAsks>(*this));
  tutorial_ = std::make_unique<Tutorial>(*this);
  versus_ = std::make_unique<VersusMode>(*this);
  obstacles_ = std::make_unique<Obstacles>(*this);
  turn_ = std::make_unique<Turn>(*this);
  score_goals_ = std::make_unique<ScoreGoals>(*this);
  reset_board_tables();
}
GameLayer::~GameLayer() = default;

void GameLayer::reset_board_tables() {
  board().reset_tables();
  turn().enter_play();
  turn().restart_timer();
  // Nothing of a previous board may still be flying or firing.
  specials().reset();
  boosters().reset_board();
}

GameLayer* GameLayer::create_showcase() {
  auto* layer = new GameLayer();
  return engine::finish_create(layer, layer->init_showcase());
}

bool GameLayer::init_showcase() {
  if (!Layer::init()) return false;
  board().read_visible_area();
  reset_play_state();
  board().build_showcase_board();
  popups_->build_input_listeners();
  return true;
}

void GameLayer::reset_play_state() {
  reset_board_tables();
  tutorial().reset_progress();
  boosters().set_active_item(-1);
  auto_player().clear_switch();
  ex_bCall = false;
  ex_bFullAd = false;
  ex_cPopup = popup_id::none;
}

bool GameLayer::init() {
  if (!Layer::init()) return false;
  load_game_sheets();
  board().read_visible_area();
  reset_play_state();
  if (!board().init_map_data()) return false;
  hud().build_hud();
  hud().view_frame();
  board().create_map_object();
  board().regroup_board();
  popups_->build_popups();
  if (ex_cPlaytype == play_type::versus) versus().build_versus_wait();
  popups_->build_input_listeners();
  if (ex_cPlaytype == play_type::stage) tutorial().tutorial_decide_proc();
  refresh_input();
  if (ex_cPlaytype != play_type::versus) doBannerAdOn();
  schedule_update();
  playBackgroundMusic(kGameMusic);
  return true;
}

GameLayer* running_game_layer() {
  engine::Scene* scene = engine::Director::instance().running_scene();
  if (!scene) return nullptr;
  // Asked every frame by the automatic runs. No class derives from GameLayer, so a child is the layer exactly
  // when its dynamic type is GameLayer: typeid says so without the walk of the class tree a cast makes.
  static_assert(std::is_final_v<GameLayer>);
  for (engine::Node* child : scene->children())
    if (child && typeid(*child) == typeid(GameLayer)) return static_cast<GameLayer*>(child);
  return nullptr;
}
