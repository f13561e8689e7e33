-- Empty template bazy\pusta.mdb as supplied with an installation.
--
-- It is copied to make an empty event database (deleting all events, repairing
-- the event database) and to make a new monitor database monitor\BazaMonitora.mdb,
-- whose creation drops Dane and creates its own tables. It holds only the event
-- table, in the same layout as bazy\zdarzenia.mdb before the schema upgrade
-- (keep the two files alike). The upgrade, run after every such copy, appends
-- Uwaga, IndexUwagi and Firma.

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
