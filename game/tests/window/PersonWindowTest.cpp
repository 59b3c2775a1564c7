// A person's move in the real window: three tiles dragged from the rack to the
// board with the mouse, the play button clicked, and the board and the score
// table read back as pixels. The game's clock is advanced by hand between the
// frames, so the computer's pause takes no real time.
#include "Bot.h"
#include "CandidateListener.h"
#include "EngineReset.h"
#include "Rules.h"
#include "SavingParam.h"
#include "SdlMouse.h"
#include "XvfbServer.h"
#include "play/Board.h"
#include "play/GameMenu.h"
#include "play/GameScene.h"
#include "play/HandOverButton.h"
#include "play/HumanPlayer.h"
#include "play/JokerPopup.h"
#include "play/Score.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SdlView.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int W = 640, H = 960;

// Every placement of exactly three tiles, no blank, that the coach finds.
class ThreeTileMoves : public CandidateListener {
  public:
    void candidate(const Move& move, bool vertical, int score) override {
        if (move.size() != 3 || found) return;
        for (const Put& p : move)
            if (p.joker) return;
        best = move;
        if (vertical)
            for (Put& p : best)
                p = Put(Bot::rotatedPos(p.pos()), p.tile());
        points = score;
        found = true;
    }
    Move best;
    int points = 0;
    bool found = false;
};

struct Picture {
    std::vector<uint32_t> pixels;
    // (x, y) in window points, y up.
    uint32_t at(engine::Point p) const {
        int x = static_cast<int>(p.x), y = H - 1 - static_cast<int>(p.y);
        return pixels[size_t(y) * W + size_t(x)] & 0xFFFFFF;
    }
    void save(const fs::path& file) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), W, H, 32,
                                                            W * 4, SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }
};

int distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16})
        d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    return d;
}

class PersonWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (XvfbServer::findProgram().empty())
            GTEST_SKIP() << "Xvfb is not installed; the window test needs it";
        std::string error;
        engine::resetForTests();
        ASSERT_TRUE(server.start(error)) << error;
        server.useForThisProcess();
        unsetenv("LEXORA_ASSETS");
        home = fs::temp_directory_path() / ("lexora-person-window-" + std::to_string(getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        setenv("LEXORA_HOME", home.c_str(), 1);
        engine::setLogSink([](const char*, const char*) {});
        engine::SdlView::Options options;
        options.vsync = false;
        options.renderDriver = "software";
        view = std::make_unique<engine::SdlView>(options);
        ASSERT_TRUE(view->ok()) << view->error();
        view->setFrameSize(engine::Size(W, H));
        auto& m = engine::SceneManager::shared();
        m.attachView(view.get());
        engine::setResourceDirectory("iPhoneHD");
        SavingParam::saveLanguageCode("en");
        SavingParam::setAutozoomBoard(false);
        view->setCaptureFrames(true);
    }
    void TearDown() override {
        engine::resetForTests();
        view.reset();
        unsetenv("DISPLAY");
        std::error_code ec;
        fs::remove_all(home, ec);
    }

    // The game moves on by `seconds` (by hand), then one frame is drawn and read back.
    Picture frame(float seconds = 0) {
        auto& m = engine::SceneManager::shared();
        for (; seconds > 0; seconds -= 0.1f)
            m.drawFrame(std::min(seconds, 0.1f));
        view->pumpEvents(nullptr);
        view->renderFrame();
        return Picture{view->capturedFrame()};
    }
    // The mouse at a window point (y up); SDL reports it with y down.
    static void mouse(Uint32 type, engine::Point p) {
        pushMouse(type, static_cast<int>(p.x), H - static_cast<int>(p.y));
    }
    void mouseDrag(engine::Point from, engine::Point to) {
        mouse(SDL_MOUSEBUTTONDOWN, from);
        frame();
        for (int i = 1; i <= 8; ++i) {
            mouse(SDL_MOUSEMOTION, from + (to - from) * (i / 8.0f));
            frame();
        }
        mouse(SDL_MOUSEBUTTONUP, to);
        frame();
    }
    void click(engine::Point p) {
        mouse(SDL_MOUSEBUTTONDOWN, p);
        frame();
        mouse(SDL_MOUSEBUTTONUP, p);
        frame();
    }
    static engine::Point centre(const engine::Node* node) {
        engine::Size s = node->contentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // A point of a tile's face away from its letter and its points: its upper-left part.
    static engine::Point face(const engine::Node* tile) {
        engine::Size s = tile->contentSize();
        return tile->convertToWorldSpace({s.width * 0.2f, s.height * 0.8f});
    }

    XvfbServer server;
    fs::path home;
    std::unique_ptr<engine::SdlView> view;
};

} // namespace

TEST_F(PersonWindow, ThreeTilesDraggedWithTheMouseLieOnTheBoardAndScoreInTheTable) {
    GameOptions options;
    options.setup = GameSetup{
        {{"MainHumanPlayer", -1, "Ann", "US_OWL2"}, {"Bot", 0, "Bob", "US_OWL2"}}, "us_owl2", "classic"};
    options.seed = 3;
    engine::SceneManager::shared().runWithScene(GameScene::scene(options));
    frame(0.1f);
    GameScene* game = GameScene::getInstance();
    ASSERT_TRUE(game && game->isLoaded());
    for (int i = 0; i < 10 && !GameScene::isPerson(game->getCurrentPlayer()); ++i)
        frame(1.1f);
    HumanPlayer* ann = game->currentPerson();
    ASSERT_NE(ann, nullptr);
    Board* board = game->getBoard();

    // A three-tile move of Ann's rack on the board as it is.
    Bot coach("coach", "us_owl2.trie", 4);
    for (const Move& m : game->moves)
        if (!isPass(m) && !isExchange(m)) coach.apply(m);
    coach.letters = ann->letters;
    ThreeTileMoves moves;
    coach.generateCandidates(&moves);
    ASSERT_TRUE(moves.found) << "no three-tile move for " << ann->letters;

    Picture before = frame();
    const engine::Label* annScore = nullptr;
    for (int slot = 0; slot < 5; ++slot)
        if (auto* l = game->getScore()->getTableLabel(slot); l && l->string().rfind("Ann", 0) == 0)
            annScore = l;
    ASSERT_NE(annScore, nullptr);
    const uint32_t tileColour = before.at(face(ann->rackTile(0)));
    auto rgb = [](engine::Color3B c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; };
    const uint32_t inkBefore = rgb(annScore->color());

    float side = board->getSquareSize() / board->getScaleFactor();
    // A point of the square at (fx, fy) of its side from its top-left corner, in the window.
    auto squarePoint = [&](Pos p, float fx, float fy) {
        engine::Point corner =
            board->getSquareSpritePositionFromCoord(p % Rules::xsize(), p / Rules::xsize());
        return board->getSquaresLayer()->convertToWorldSpace(corner + engine::Point(side * fx, -side * fy));
    };
    auto squareCentre = [&](Pos p) { return squarePoint(p, 0.5f, 0.5f); };
    for (const Put& put : moves.best) {
        int slot = 0;
        while (ann->rackTile(slot)->userData() != std::string(1, char(std::tolower(put.tile()))))
            ++slot;
        EXPECT_GT(distance(before.at(squarePoint(put.pos(), 0.2f, 0.2f)), tileColour), 60)
            << "the square shows no tile before the move";
        mouseDrag(centre(ann->rackTile(slot)), squareCentre(put.pos()));
    }
    ASSERT_EQ(board->getPlacedTiles().size(), 3u);
    click(centre(game->getGameMenu()->getPlayItem()));
    // The pop-in fades, the computer answers after its pause.
    Picture after = frame(2.0f);
    after.save(home.parent_path() / "lexora-person-window-after.png");

    Move laid = moves.best;
    std::sort(laid.begin(), laid.end());
    auto turn = std::find(game->moves.begin(), game->moves.end(), laid);
    ASSERT_NE(turn, game->moves.end()) << "the move is recorded";
    EXPECT_EQ(game->scores[size_t(turn - game->moves.begin())], moves.points);
    for (const Put& put : moves.best) {
        EXPECT_EQ(board->at(put.pos()), put.tile());
        EXPECT_LT(distance(after.at(squarePoint(put.pos(), 0.2f, 0.2f)), tileColour), 60)
            << "a tile's face on the square";
    }
    // The table's line for Ann grew from "Ann : 0" to her score.
    EXPECT_EQ(annScore->string(), "Ann : " + std::to_string(moves.points));
    engine::Rect box = annScore->boundingBox();
    engine::Point origin = annScore->parent()->convertToWorldSpace(box.origin);
    // Ink of the label's colour (the current seat's stands out), before and after.
    auto ink = [&](const Picture& p, uint32_t colour) {
        int n = 0;
        for (int y = 0; y < int(box.size.height); ++y)
            for (int x = 0; x < int(box.size.width * 1.5f); ++x)
                if (distance(p.at(origin + engine::Point(float(x), float(y))), colour) < 90) ++n;
        return n;
    };
    EXPECT_GT(ink(after, rgb(annScore->color())), ink(before, inkBefore))
        << "more digits are drawn in the table";
}

// Two people at one window: the hand-over button is clicked, a blank dragged to
// the star takes the letter typed on the keyboard, and the next person's rack is
// the one shown after the next hand-over.
TEST_F(PersonWindow, TwoPeopleShareTheWindowAndABlankTakesTheTypedLetter) {
    GameOptions options;
    options.setup =
        GameSetup{{{"MainHumanPlayer", -1, "Ann", "US_OWL2"}, {"HumanPlayer", -1, "Cid", "US_OWL2"}},
                  "us_owl2",
                  "classic"};
    options.seed = 9;
    engine::SceneManager::shared().runWithScene(GameScene::scene(options));
    frame(0.1f);
    GameScene* game = GameScene::getInstance();
    ASSERT_TRUE(game && game->isLoaded());
    ASSERT_EQ(game->getState(), GAME_STATE_NEXT_PLAYER);
    Picture covered = frame();
    click(centre(game->getNextPlayerButton()->item()));
    Picture shown = frame();
    HumanPlayer* first = game->currentPerson();
    ASSERT_TRUE(first->getRackLayer()->isVisible());
    EXPECT_NE(covered.at(face(first->rackTile(0))), shown.at(face(first->rackTile(0))))
        << "the rack appears where the hand-over button was";

    first->letters = "*TOPSEA";
    first->displayTilesFromLetters();
    frame();
    Board* board = game->getBoard();
    float side = board->getSquareSize() / board->getScaleFactor();
    engine::Point corner = board->getSquareSpritePositionFromCoord(7, 7);
    engine::Point star =
        board->getSquaresLayer()->convertToWorldSpace(corner + engine::Point(side / 2, -side / 2));
    mouseDrag(centre(first->rackTile(0)), star);
    ASSERT_EQ(game->getState(), GAME_STATE_JOKER);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "a");
    SDL_PushEvent(&text);
    frame();
    click(centre(game->getJokerPopup()->validateItem()));
    ASSERT_EQ(game->getState(), GAME_STATE_NORMAL);
    engine::Point next = board->getSquaresLayer()->convertToWorldSpace(
        board->getSquareSpritePositionFromCoord(8, 7) + engine::Point(side / 2, -side / 2));
    mouseDrag(centre(first->rackTile(1)), next);
    click(centre(game->getGameMenu()->getPlayItem()));
    frame(0.1f);
    ASSERT_FALSE(game->moves.empty());
    EXPECT_EQ(game->moves[0], (Move{Put(7 * 15 + 7, 'A', true), Put(7 * 15 + 8, 'T')}));
    EXPECT_EQ(game->scores[0], 2) << "a blank scores nothing, the star doubles the T";
    EXPECT_FALSE(first->getRackLayer()->isVisible()) << "the rack goes with its owner's turn";
    ASSERT_EQ(game->getState(), GAME_STATE_NEXT_PLAYER);
    click(centre(game->getNextPlayerButton()->item()));
    EXPECT_NE(game->currentPerson(), first);
    EXPECT_TRUE(game->currentPerson()->getRackLayer()->isVisible());
}
