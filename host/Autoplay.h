#pragma once

#include <cstdint>
#include <memory>

namespace host {

// A player made of code: it plays the whole game through the touch controls a person has. Its
// fingers (touch ids of its own) go where the buttons are drawn in the running scene: the
// title's menu item, the HUD's walking, punch and kick buttons and the rage gauge, the death
// overlay's "restart", the shop's tier buttons and "exit". It reads the scene as a player reads
// the screen (where the enemies and pickups are, which way they face, the rage gauge) and never
// calls the game's operations itself.
//
// On the title it continues a started game, or else starts a new one. In a level it walks
// right, turns to and fights whatever comes from either side (punches for the upright, kicks
// for animals; the game turns a series of landed blows into power attacks), spends the rage
// gauge on the jump attack when several enemies are near or the hero is hurt, and walks over
// what the dead drop. In the shop it buys the cheapest tier it can afford until it can afford
// none, then leaves (or, as a player who never buys, leaves at once). It stops on the win
// overlay after the last level, or, playing one level only, when that level is won or lost.
//
// Every event is one line on standard output, written at once (a killed process has lost no
// line it acted on):
//   autoplay: title stored_level=L coins=C bought=B tiers=P,K,A started=0|1
//   autoplay: press "New game"
//   autoplay: level_entered level=N tiers=P,K,A hp=H
//   autoplay: coin level=N run_coins=R
//   autoplay: jump level=N rage=P
//   autoplay: level_completed level=N run_coins=R
//   autoplay: boss_defeated level=N   (a zone's boss has fallen)
//   autoplay: died level=N lost=R
//   autoplay: level_result level=N result=won|lost hp=H max_hp=M seconds=S [stars=R]
//                                    (every attempt's end; S is its time of play, R the
//                                    stars a won one earned)
//   autoplay: shop coins=C tiers=P,K,A
//   autoplay: bought line=punch|kick|hp tier=T price=P coins_left=C
//   autoplay: store_saving ENTRIES   (before the store file is written)
//   autoplay: store_saved ENTRIES    (once it is on disk)
//   autoplay: won frames=F levels=9 picked=N lost=N spent=N coins=C bought=B tiers=P,K,A
//   autoplay: gave_up frames=F ...
//   autoplay: damaged_file file=PATH problem=TEXT   (the game cannot be played: a file it needs
//                                    is missing or damaged; then gave_up ... reason=damaged_file)
// ENTRIES are the store's entries as KIND:KEY=VALUE separated by spaces (KIND b, i or s; space,
// '%', '=' and control characters in keys and values as %XX).
struct AutoplayStyle {
    bool neverBuy = false;  // leave every shop at once
    bool oneLevel = false;  // end with the first level's result (won only if it is won)
};

class Autoplay {
public:
    // Gives up after frameBudget frames (0: a budget far above a full play-through).
    explicit Autoplay(uint64_t frameBudget, AutoplayStyle style = AutoplayStyle());
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Call after every frame; false once the play-through is over (won or given up).
    bool afterFrame(uint64_t frame);
    bool won() const;
    // For whoever started the play-through: 0 for a win, kDamagedFileStatus when the game
    // showed that a file it needs is missing or damaged, else kGaveUpStatus.
    int exitStatus() const;
    static constexpr int kGaveUpStatus = 3;
    static constexpr int kDamagedFileStatus = 4;

    // Frames a whole play-through may take when no budget is given: about 80 minutes of play.
    static constexpr uint64_t kDefaultBudget = 300000;

private:
    struct Player;
    std::unique_ptr<Player> _player;
};

}  // namespace host
