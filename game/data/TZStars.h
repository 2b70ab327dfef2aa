#pragma once

// The rating of a won level: one star for the win, one more for ending it with at least half of
// the health, one more for finishing within its par time, half as long again as walking its road
// without a stop.
namespace TZStars {

constexpr int kMost = 3;
constexpr float kHealthShare = 0.5f;
// Seconds of play a level's par allows per road unit: walking covers 60 a second.
constexpr float kParPerUnit = 1.5f / 60.0f;

// Seconds of play within which a level of that length earns its time star.
float parSeconds(float roadLength);
// 1 to 3 for a won level; healthLeft and maxHealth as the hero ends it.
int forWin(float healthLeft, float maxHealth, float seconds, float roadLength);

}  // namespace TZStars
