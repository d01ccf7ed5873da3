// The program's window classes, the creation record every child window is made from, and
// the main window's state that the activities' windows read: its previous show state and
// the place of the border window that frames the typing area.
#pragma once

#include "app/dispatch.h"
#include "platform/win16.h"

// The program's window classes, registered at start-up: the main window's, and the two
// child classes with a black and a light grey background.
constexpr LPCSTR MainClassName = "Zembrapp.WndClass.Main";
constexpr LPCSTR BlackSibClassName = "Zembrapp.WndClass.BlackSib";
constexpr LPCSTR LtGraySibClassName = "Zembrapp.WndClass.LtGraySib";

// The creation record of a child window, hidden and disabled, so that it never takes the
// keyboard focus or mouse input away from the main window.
WindowCreateRec ChildRecord(LPCSTR className, LPCSTR name, HWND parent);

// The width the statistics strip is laid out for, and so the border's minimum width.
constexpr int16_t StatsLayoutWidth = 522;

// A child window's place in main-window client coordinates; (-1, -1, 0, 0) when it has no
// room.
struct BandRect {
  int16_t x, y, width, height;
  friend bool operator==(const BandRect&, const BandRect&) = default;
};

// The main window's state that the activities' windows read.
struct WindowsRec {
  // The size type of the WM_SIZE before the last one (ShowState, stored with the settings,
  // holds the last one).
  int16_t PrevShowState{};
  BandRect BorderBand{};
  int16_t BorderMinWidth{};   // the statistics strip's layout width, set with the border
  int16_t BorderMinHeight{};  // 60
  HWND BorderWnd{};
};
extern WindowsRec Windows;
