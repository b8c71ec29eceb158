// A test application with recording windows, and compact notations for boards and moves.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/CaseFolding.h"
#include "BoardDrawing.h"
#include "engine/App.h"
#include "framework/Testing.h"

namespace enginetest {

// Everything the windows were asked to do, and the modal windows, in one ordered log.
struct Events {
    std::vector<std::string> log;
    void Add(std::string e) { log.push_back(std::move(e)); }
    int Count(const std::string& e) const { return int(std::count(log.begin(), log.end(), e)); }
    // Position of the first such entry; the log's size when there is none.
    std::ptrdiff_t At(const std::string& e) const {
        return std::find(log.begin(), log.end(), e) - log.begin();
    }
};

class RecordingBoard : public BoardDisplay {
public:
    RecordingBoard(Events& events, App& app) : events_(events), app_(app) {}
    // The board steps run as the main window runs them; only the repaints are left out.
    void Spielfeldleeren() override {
        engine::ClearBoard(app_.ZentroFeld);
        events_.Add("Spielfeldleeren");
    }
    void SucheSteinemitX() override {
        engine::PreviewsToStones(app_.ZentroFeld);
        events_.Add("SucheSteinemitX");
    }
    // The cell repaint reads its row from the game state, as the main window does.
    void SpalteNeu(int column) override {
        events_.Add("SpalteNeu " + std::to_string(column) + "," + std::to_string(app_.ZentroNewFeld));
    }
    void SpalteAlleNeu() override { events_.Add("SpalteAlleNeu"); }
    void Refresh() override { events_.Add("Refresh"); }
    void SetStatusButton(bool shown) override {
        events_.Add(shown ? "StatusButton hide+pressed" : "StatusButton show+released");
    }

private:
    Events& events_;
    App& app_;
};

class RecordingStatus : public StatusDisplay {
public:
    explicit RecordingStatus(Events& events) : events_(events) {}
    void SetStatusText(int i, const std::string& text) override {
        labels.at(i) = text;
        events_.Add("StatusText " + std::to_string(i) + " " + text);
    }
    void InvalidateTurnDisc() override { events_.Add("TurnDisc"); }
    std::array<std::string, 3> labels;

private:
    Events& events_;
};

// The application with the winner window answered at once; it notes what the window would show.
class TestApp : public App {
public:
    explicit TestApp(Events& events) : events_(events) {}
    void ShowGewinnerfenster() override {
        events_.Add(std::string("winner ") + (WerGewann ? "Blau" : "Rot") + " turn=" + ZentroDran);
        ++winners;
        marksAtWinner = Einfaerben;
    }
    int winners = 0;
    std::array<std::array<bool, 9>, 9> marksAtWinner{};

private:
    Events& events_;
};

// A fresh application object per test, with recording windows and an English message log.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::testing::SetSystemLanguage("en");
        fw::testing::SetModalHandler([this](fw::testing::ModalEvent& e) {
            if (e.kind == fw::testing::ModalEvent::Kind::Message) events.Add("message " + e.text);
        });
        app = std::make_unique<TestApp>(events);
        board = std::make_unique<RecordingBoard>(events, *app);
        status = std::make_unique<RecordingStatus>(events);
        app->Board = board.get();
        app->Status = status.get();
        app->ProgrammIstAktiv = true;
        app->Prefs = {2, 0, 1};
    }
    void TearDown() override {
        app.reset();
        fw::testing::SetModalHandler(nullptr);
        fw::testing::SetSystemLanguage("");
    }

    // Puts a drawn position on the board with matching heights.
    void Load(const Drawing& rows, const std::string& dran) {
        app->ZentroFeld = Drawn(rows);
        app->Hoehe = StonesPerColumn(app->ZentroFeld);
        app->Anzahl = {0, 0};
        for (int c = 1; c <= 7; ++c)
            for (int r = 1; r <= 6; ++r) {
                if (engine::EqualsIgnoreCase(app->ZentroFeld[c][r], CellValue::Blau)) ++app->Anzahl[0];
                if (engine::EqualsIgnoreCase(app->ZentroFeld[c][r], CellValue::Rot)) ++app->Anzahl[1];
            }
        app->ZentroDran = dran;
    }

    // The pointer enters a cell of the column: the landing row and its preview, as the board
    // cells set them.
    void Enter(int column) {
        app->DieseSpalte = column;
        app->ZentroNewFeld = engine::LowestEmptyRow(app->ZentroFeld, column);
        if (app->ZentroNewFeld == 0) return;
        if (const std::string* preview = engine::PreviewFor(app->ZentroDran))
            app->SetCell(column, app->ZentroNewFeld, *preview);
    }

    // A click after entering: the human's stone, the detection, and the computer's answer.
    void Click() {
        app->SpielsteinsetzenPlayer();
        app->ViersuchenMethode();
        if (!app->RundeFertig && app->Prefs[1] == 1) app->Computersetzt();
    }

    // One click per character of a move string such as "4455667".
    void Play(const std::string& moves) {
        for (char m : moves) {
            Enter(m - '0');
            Click();
        }
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> m;
        for (const auto& e : events.log)
            if (e.rfind("message ", 0) == 0) m.push_back(e.substr(8));
        return m;
    }

    Events events;
    std::unique_ptr<TestApp> app;
    std::unique_ptr<RecordingBoard> board;
    std::unique_ptr<RecordingStatus> status;
};

inline const std::string kDrawMessage =
    "This turn is ready.\nChoose 'New Game' under the File Menu to play again.";

}  // namespace enginetest
