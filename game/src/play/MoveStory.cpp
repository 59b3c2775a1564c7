/*
 * Puts a finished turn or a checked move into words in the interface language. Both functions keep
 * no state: they choose by the kind of row or failure and return a string for the caller to show.
 */
#include "play/MoveStory.h"

#include "common/PopupParts.h"
#include "common/Utils.h"

namespace MoveStory {

std::string turnLine(const HistoryRow& row, const std::string& name) {
    std::string line = fillFormat(Utils::localizedString("game.scene.last.move.by.format"), name) + " ";
    switch (row.kind) {
    // Only the first word is named, and a row without words must not reach front(). Words starting
    // with "CAT" and 12 points end the line in "CAT 12".
    case HistoryRow::Kind::Placement:
        return line + (row.words.empty() ? std::string() : row.words.front()) + " " +
               Utils::intToString(row.points);
    case HistoryRow::Kind::Pass:
        return line + Utils::localizedString("game.scene.last.move.pass");
    case HistoryRow::Kind::Exchange:
        return line + Utils::localizedString("game.scene.last.move.exchange") + " (" +
               Utils::intToString(row.tilesExchanged) + ")";
    // These two kinds have no phrase of their own and fall to the signed number at the end.
    case HistoryRow::Kind::TilesLeft:
    case HistoryRow::Kind::WentOut:
        break;
    }
    // A gain needs its plus sign added, while a loss brings its own minus: 7 gives "+7", -7 gives
    // "-7" and 0 stays "0".
    return line + (row.points > 0 ? "+" : "") + Utils::intToString(row.points);
}

std::string badgeText(const MoveCheck& check) {
    switch (check.failure()) {
    case MoveCheck::Failure::None:
        return Utils::intToString(check.score()) + Utils::localizedString("game.scene.points.symbol.label");
    case MoveCheck::Failure::NotAligned:
        return Utils::localizedString("game.scene.badge.not.aligned");
    case MoveCheck::Failure::Gap:
        return Utils::localizedString("game.scene.badge.gap");
    case MoveCheck::Failure::OffStar:
        return Utils::localizedString("game.scene.badge.off.star");
    case MoveCheck::Failure::NotLinked:
        return Utils::localizedString("game.scene.badge.not.joined");
    case MoveCheck::Failure::UnknownWord:
        return fillFormat(Utils::localizedString("game.scene.badge.unknown.word.format"),
                          check.missingWord());
    // No text for these failures: the empty string makes MoveBadge::showVerdict() hide the badge.
    case MoveCheck::Failure::NoTile:
    case MoveCheck::Failure::OffBoard:
    case MoveCheck::Failure::SquareTaken:
        break;
    }
    return "";
}

} // namespace MoveStory
