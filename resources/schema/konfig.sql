-- Mailbox template bazy\konfig.mdb as supplied with an installation.
--
-- At start the program copies it to monitor\klucze.mdb when that file is
-- missing. The copy then shares table klucze with the reader program: key
-- position rows (NRST 001..192) and device data rows (202, 207, 208, 209) of
-- every device, and the mailbox slots, the rows of the pseudo device 9999.
-- The schema upgrade drops the other template tables (Dnitygodnia, Osoby,
-- OsobyWTerminalu, Terminale, BramkiCzasowe) from the copy, this file keeps
-- them minimal. The template itself is never opened by the program.
--
-- Types: CHAR(n) text of at most n characters, BYTE 0..255, INTEGER 16-bit,
-- LOGICAL yes/no, DATE date and time.

-- No key and no index: the pair (NumerUrzadzenia, NRST) is meant to be unique,
-- and the program adds a missing row on its first write. Column order as the
-- upgrade would create the table.
CREATE TABLE klucze (
  TXT CHAR(60),                   -- command, reply, state text or setting
  CZAS CHAR(5),                   -- operator ID that goes with a command
  TypZD BYTE,                     -- small code: event code of a position, flags
  Nazwa CHAR(20),                 -- position name, or the device number of KONFIG
  NumerUrzadzenia CHAR(4),        -- device number, four digits, 9999 for the mailbox
  NrKlucza CHAR(7),               -- state code of a position or of a TROM panel
  NRST CHAR(3)                    -- row number, three digits
);

-- The mailbox slots 001..008 of the pseudo device 9999, empty (a single blank
-- counts as free). A missing slot row would read the same and be created on
-- the first write, these rows only make the mailbox visible from the start.
INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, TypZD) VALUES ('9999', '001', ' ', 0);
INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, TypZD) VALUES ('9999', '002', ' ', 0);
INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, TypZD) VALUES ('9999', '003', ' ', 0);
INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, TypZD) VALUES ('9999', '004', ' ', 0);
INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, TypZD) VALUES ('9999', '005', ' ', 0);
INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, TypZD) VALUES ('9999', '006', ' ', 0);
INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, TypZD) VALUES ('9999', '007', ' ', 0);
INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, TypZD) VALUES ('9999', '008', ' ', 0);

-- Template tables of the configuration kept in the template only (dropped from
-- the mailbox copy by the upgrade): days of the week and time windows of older
-- versions, and empty shells of the configuration tables.
CREATE TABLE Dnitygodnia (
  NrDnia BYTE,                    -- 1 Monday .. 7 Sunday
  Nazwa CHAR(15)                  -- day name
);
CREATE TABLE BramkiCzasowe (
  NrBramki BYTE,                  -- time window 1..8
  Od DATE,                        -- start, time of day
  Do DATE,                        -- end, time of day
  Opis CHAR(14)                   -- shown text
);
CREATE TABLE Terminale (
  Numer CHAR(4),                  -- device number
  Nazwa CHAR(20)                  -- device name
);
CREATE TABLE Osoby (
  IdOsoby INTEGER,                -- person ID
  NazwiskoImie CHAR(40)           -- name
);
CREATE TABLE OsobyWTerminalu (
  IdTerm CHAR(4),                 -- device number
  IdOsoby INTEGER                 -- person ID
);
