#pragma once

// The numbers of the main window's layout, beside the layout they belong to.
namespace mainlayout {

// Client area at start, also its minimum.
inline constexpr int clientWidth = 793;
inline constexpr int clientHeight = 564;
inline constexpr int statusHeight = 19;

// The four panels, top to bottom: heights and tops within the client area.
inline constexpr int userPanelHeight = 39;
inline constexpr int cardPanelTop = 39;
inline constexpr int cardPanelHeight = 220;
inline constexpr int lowerPanelTop = 260;
inline constexpr int buttonPanelHeight = 41;

// The lists' buttons keep their distance from the right edge; the lists grow with the window.
inline constexpr int listButtonsLeft = 705;
inline constexpr int listWidth = 684;
inline constexpr int reportButtonLeft = 568;
inline constexpr int exitButtonLeft = 681;
inline constexpr int cardListTop = 48;
inline constexpr int cardListHeight = 121;
inline constexpr int lowerListTop = 41;
inline constexpr int lowerListBottomMargin = 2;
// Tops of the Add, Edit and Delete buttons beside each list.
inline constexpr int cardButtonTops[3] = {51, 83, 115};
inline constexpr int lowerButtonTops[3] = {75, 107, 139};

// The status bar's six panels: a fixed label, then the value it names.
enum StatusPanel { UserLabel, UserPanel, CardLabel, CardPanel, StatementLabel, StatementPanel, StatusPanels };

// Columns of the card list and of the lower list in its two views.
enum CardColumn { CardName, CardProvider };
enum StatementColumn {
    StartDate,
    EndDate,
    Year,
    OpeningBalance,
    NewCharges,
    PaymentsRefunds,
    ClosingBalance,
    TransactionCount
};
enum TransactionColumn { Date, Description, Charge, Credit };

} // namespace mainlayout
