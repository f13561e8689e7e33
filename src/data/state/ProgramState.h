#pragma once

// Puts the whole program back to the state it has before start-up: every
// state object (installation, options, session, current device, pending
// changes, reader state) to its default, every window destroyed (the next use
// creates and loads it anew), the program connections closed, the chosen
// printer forgotten, Qt's own texts and the locale as at the start. Tests
// call it between cases; whoever adds program-wide state adds its reset
// here.
void resetProgramState();
