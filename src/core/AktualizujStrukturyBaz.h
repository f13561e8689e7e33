#pragma once

// Brings the configuration, mailbox and event databases up to the layout the
// program needs by running its whole list of schema statements every time;
// an existing change is no failure. Ends the program when one of the two gate
// statements fails as the engine's "command error".
void AktualizujStrukturyBaz();

// Creates the tables of a new monitor database (silently).
void UtworzTabeleBazyMonitora();
