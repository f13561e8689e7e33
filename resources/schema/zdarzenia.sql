-- Event database bazy\zdarzenia.mdb as supplied with an installation.
--
-- Table Dane holds the events that the reader program writes and the operator
-- actions that this program journals (Typ 'KON'). This is the layout BEFORE the
-- schema upgrade: the upgrade widens Opis to CHAR(100), makes IdOsoby LONG and
-- appends Uwaga (LOGICAL), IndexUwagi (INTEGER) and Firma (CHAR(20)).
-- The empty template bazy\pusta.mdb is made from this file too: it is copied
-- to make an empty event database and a new monitor database
-- monitor\BazaMonitora.mdb (whose creation drops Dane and makes its own tables).
--
-- Types: CHAR(n) text of at most n characters, INTEGER 16-bit, LOGICAL yes/no,
-- DATE date and time. No keys or indexes, like the table the reader program
-- knows. Columns are addressed by name only.

CREATE TABLE Dane (
  Data DATE,                      -- moment of the event
  KodZd INTEGER,                  -- event code (its name is the text of that id)
  Nazwisko CHAR(50),              -- person name as recorded with the event
  Stanowisko CHAR(3),             -- key position, decimal without leading zeros
  Typ CHAR(4),                    -- family word: KAV, TROM, PRG, or KON for the journal
  IdOsoby INTEGER,                -- person ID, the upgrade makes it LONG
  IdTerm CHAR(4),                 -- device number, four digits (four blanks for none)
  NazwaUrzadzenia CHAR(20),       -- device name
  Opis CHAR(50),                  -- description, the upgrade widens it to 100
  Monitor LOGICAL,                -- written by the reader program, may be null
  Alarm LOGICAL                   -- written by the reader program, may be null
);
