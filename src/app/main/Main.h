#pragma once

// The start-up: brings the program from nothing to the PIN login. Shows the
// start screen (which reads the options file and finds the configuration
// database), creates the missing folders and databases, opens the two
// program-wide connections, loads the main windows hidden behind a progress
// bar, announces this computer in the mailbox and shows the login window.
// Returns when the login window is shown; from then on window events and
// timers drive the program.
//
// Ends the program (through zakonczProces) when the search for the
// configuration database is cancelled or that database can't be opened;
// every other failure on the way is ignored and the start-up goes on.
void Main();
