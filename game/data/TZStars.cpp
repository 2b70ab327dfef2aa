/*
 * Rates a win from one star upwards by two independent tests, health and time; a 1200-unit road
 * has a par of 30 seconds.
 */
#include "data/TZStars.h"

namespace TZStars {

float parSeconds(float roadLength) {
    return roadLength > 0 ? roadLength * kParPerUnit : 0.0f;
}

int forWin(float healthLeft, float maxHealth, float seconds, float roadLength) {
    int stars = 1;
    if (maxHealth > 0 && healthLeft >= maxHealth * kHealthShare) ++stars;
    if (seconds <= parSeconds(roadLength)) ++stars;
    return stars;
}

}  // namespace TZStars
