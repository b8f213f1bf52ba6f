// The program's start-up up to its message loop, as the entry point runs it;
// the benchmarks time the same steps.
#pragma once

class TApplication;

// Gives every window the program's icon and menu entry, names the
// application "Pixmoor!" and creates its three windows in order: the main
// window, the folder chooser and the about box. Needs the QApplication.
void StartUp(TApplication& application);
