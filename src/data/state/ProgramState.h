#pragma once

// Puts the whole program back to the state it has before start-up: every
// program-wide variable to its default, every window destroyed (the next use
// creates and loads it anew), the chosen printer forgotten. Tests call it
// between cases; each subsystem that keeps program-wide state adds its reset
// here.
void resetProgramState();
