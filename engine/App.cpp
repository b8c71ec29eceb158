#include "engine/App.h"

#include <algorithm>

#include "engine/CaseFolding.h"
#include "framework/System.h"
#include "resources/Sprachmodul.h"

using engine::EqualsIgnoreCase;

namespace {
const std::string kNothing;  // what every read outside the board array sees
}  // namespace

App::App() = default;
App::~App() = default;

App& App::Instance() {
    auto* app = dynamic_cast<App*>(fw::Application::Current());
    if (!app) throw fw::NilObjectException("The application object does not exist.");
    return *app;
}

const std::string& App::CellAt(int64_t column, int64_t row) const {
    return engine::InArray(column, row) ? ZentroFeld[column][row] : kNothing;
}

void App::SetCell(int64_t column, int64_t row, const std::string& value) {
    const bool strip = column >= 1 && column <= 7 && row == 7;
    if (engine::OnBoard(column, row) || (strip && EqualsIgnoreCase(value, CellValue::Empty)))
        ZentroFeld[column][row] = value;
}

// --- a game from start to end --------------------------------------------------------------------

void App::NeuesZentrobel() {
    ZentroDran = CellValue::Blau;
    ZentroNewFeld = 0;
    Anzahl[0] = 0;
    Anzahl[1] = 0;
    // The board is emptied once, strip row 7 included: by the board display, which also
    // repaints, or here when there is none.
    for (int c = 1; c <= 7; ++c) {
        Hoehe[c] = 0;
        fw::YieldToFramework();
    }
    if (Board) Board->Spielfeldleeren();
    else engine::ClearBoard(ZentroFeld);
    StatusAktualisieren();
}

void App::SpielsteinsetzenPlayer() {
    // Only the state a click on a previewed landing cell leaves: anything else (a full column,
    // nobody to move) is ignored.
    if (!engine::HoldsPreviewOf(ZentroFeld, DieseSpalte, ZentroNewFeld, ZentroDran)) return;
    PlaceStone(DieseSpalte, ZentroNewFeld);
}

void App::SpielsteinsetzenCompi() {
    // The stone falls to the lowest free cell, whatever the height says, so it never lands
    // in the strip or on top of a gap.
    const int64_t column = DieseSpalte;
    const int row = engine::LowestEmptyRow(ZentroFeld, column);
    if (row == 0) return;
    if (!engine::PreviewFor(ZentroDran)) return;  // nobody to move
    ZentroNewFeld = row;  // the cell repaint reads the landing row from here
    PlaceStone(column, row);
}

void App::PlaceStone(int64_t column, int64_t row) {
    const bool blue = EqualsIgnoreCase(ZentroDran, CellValue::Blau);
    ZentroFeld[column][row] = blue ? CellValue::Blau : CellValue::Rot;
    if (blue) {
        Anzahl[0] += 1;
        ZentroDran = CellValue::Rot;
    } else {
        Anzahl[1] += 1;
        ZentroDran = CellValue::Blau;
    }
    if (Board) Board->SpalteNeu(static_cast<int>(column));
    Hoehe[column] = std::min<int64_t>(6, Hoehe[column] + 1);
    StatusAktualisieren();
}

void App::StatusAktualisieren() {
    if (Prefs[2] == 1) {
        if (Status) Status->SetStatusText(0, fw::Str(Anzahl[0]) + "x");
        if (Status) Status->SetStatusText(1, fw::Str(Anzahl[1]) + "x");
        const bool blue = EqualsIgnoreCase(ZentroDran, CellValue::Blau);
        if (blue || EqualsIgnoreCase(ZentroDran, CellValue::Rot)) {
            if (Status)
                Status->SetStatusText(2, blue ? Sprachmodul::TurnBlueText() : Sprachmodul::TurnRedText());
            if (Board) Board->SetStatusButton(true);
        } else if (Status) {
            Status->SetStatusText(2, "");
        }
        if (Status) Status->InvalidateTurnDisc();
    }
    if (Anzahl[0] + Anzahl[1] == 42) RundeBeendet();
}

void App::RundeBeendet() {
    fw::MessageBox(Sprachmodul::TurnIsReadyText1() + fw::EndOfLine() +
                   Sprachmodul::TurnIsReadyText2());
    ZentroDran = "";
}

// --- the computer's move --------------------------------------------------------------------

void App::Computersetzt() {
    if (Board) Board->SpalteAlleNeu();
    if (!RundeFertig && EqualsIgnoreCase(ZentroDran, CellValue::Rot)) {
        DieseSpalte = 0;
        DreiSuchenMethode();
        // A column without a free cell cannot take the stone, whatever its height says.
        if (DieseSpalte != 0 && engine::LowestEmptyRow(ZentroFeld, DieseSpalte) == 0)
            DieseSpalte = 0;
        if (DieseSpalte == 0) {
            Hoehe[0] = 6;
            // Draw only among the columns with room, so the draw always ends.
            std::array<int, 7> open{};
            int count = 0;
            for (int c = 1; c <= 7; ++c)
                if (engine::LowestEmptyRow(ZentroFeld, c) != 0) open[count++] = c;
            if (count > 0) {
                rr.emplace();
                DieseSpalte = open[rr->InRange(1, count) - 1];
                fw::YieldToFramework();
            }
        }
        if (DieseSpalte != 0) {  // 0: no column has room, and nothing is placed
            ZentroNewFeld = engine::LowestEmptyRow(ZentroFeld, DieseSpalte);
            // Once, as for the new game: by the board display, or here when there is none.
            if (Board) Board->SucheSteinemitX();
            else engine::PreviewsToStones(ZentroFeld);
            SpielsteinsetzenCompi();
            if (Board) Board->Refresh();
            ViersuchenMethode();
        }
    }
    if (Board) Board->Refresh();
    SucheLuecke();
    SucheLuecke();
}

void App::SucheLuecke() {
    if (!ProgrammIstAktiv) return;
    engine::DropFloatingOnce(ZentroFeld, Hoehe);
    if (Board) Board->SpalteAlleNeu();
}

void App::DreiSuchenMethode() {
    const int candidate = engine::PatternColumn(ZentroFeld);
    if (candidate != 0) ZentroNewFeld = Hoehe[candidate] + 1;
    DieseSpalte = candidate;
    if (Hoehe[DieseSpalte] >= 6) DieseSpalte = 0;  // counts as full
}

// --- four in a row ----------------------------------------------------------------------------

void App::Entfaerben() {
    for (int c = 1; c <= 8; ++c) {
        for (int r = 1; r <= 8; ++r) {
            Einfaerben[c][r] = false;
            fw::YieldToFramework();
        }
    }
}

void App::ViersuchenMethode() {
    if (Board) Board->SpalteAlleNeu();
    Entfaerben();
    const std::optional<engine::Four> four = engine::LastFour(ZentroFeld);
    if (!four) return;
    // The last four found keeps its marks and names the winner.
    for (const auto& [c, r] : four->cells) Einfaerben[c][r] = true;
    Wiefaerben = four->blue;
    WerGewann = four->blue;
    ZentroDran = "";
    if (Board) Board->SpalteAlleNeu();  // the four shows while the winner window is up
    ShowGewinnerfenster();
    NeuesZentrobel();
}
