-- Configuration database bazy\terminale.mdb as supplied with an installation.
--
-- This is the layout BEFORE the schema upgrade that the program runs at start:
-- the upgrade appends (ALTER TABLE ... ADD COLUMN, always at the end of a table)
--   OsobyWTerminalu: DoKiedy, Nazwa, DataUtworzenia
--   Terminale:       Strefa9..Strefa16 (Strefa1..8 exist already), DoAktualizacji,
--                    IP, WersjaDEP, RemotePort, CzasAZAS, AktywacjaKart, PominKAV
--   Osoby:           OdKiedy, DoKiedy, Obecnosc, DataPrzyjscia, KodJezyka, Jezyk,
--                    Opis3..Opis7
-- drops the obsolete Terminale columns Tel1..8, TypPow1..8, Jezyk1..8, ALM1..8,
-- UstTel1..8, widens every IdOsoby to LONG and creates the tables Harmonogram and
-- Ustawienia (the installation's settings).
--
-- Field positions count from 0 in a table's own column order, as a recordset's
-- fields by index do. Some code reads and writes fields by position, so the
-- column order below is part of the schema. It is chosen so that the positions
-- hold both before and after the upgrade (the obsolete columns stand last, the
-- upgrade appends behind them and then drops them).
--
-- Types: CHAR(n) text of at most n characters, BYTE 0..255, INTEGER 16-bit,
-- LONG 32-bit, LOGICAL yes/no (0/1), DATE date and time. Yes/no columns default
-- to 0 (false) as they always did. No keys or indexes: rows are addressed by
-- their columns, and the upgrade rebuilds and drops columns freely.

-- One row per device.
-- Positions 9..15 hold Strefa2..Strefa8 and, once the upgrade has run, positions
-- 21..28 hold Strefa9..Strefa16 (positions 16..20 are other columns): the lists
-- of persons allowed to take a key read the zone strings by these positions.
CREATE TABLE Terminale (
  Numer CHAR(4),                  --  0 device number, four digits, unique
  Idtypu BYTE,                    --  1 1 KAV, 2 TROM, 3 BEL
  Typ CHAR(4),                    --  2 type word KAV / TROM / BEL
  Nazwa CHAR(20),                 --  3 device name
  IloscKluczy BYTE,               --  4 key positions in use, at most 192
  IloscSchowkow BYTE,             --  5 lockers in use
  CzasRygla BYTE,                 --  6 bolt open time, seconds 1..9
  CzasSchowka BYTE,               --  7 locker open time, seconds 1..99
  Strefa1 CHAR(48),               --  8 zone 1: 48 hexadecimal digits, a bitmap of positions 1..192
  Strefa2 CHAR(48),               --  9 zone 2: 48 hexadecimal digits, a bitmap of positions 1..192
  Strefa3 CHAR(48),               -- 10 zone 3: 48 hexadecimal digits, a bitmap of positions 1..192
  Strefa4 CHAR(48),               -- 11 zone 4: 48 hexadecimal digits, a bitmap of positions 1..192
  Strefa5 CHAR(48),               -- 12 zone 5: 48 hexadecimal digits, a bitmap of positions 1..192
  Strefa6 CHAR(48),               -- 13 zone 6: 48 hexadecimal digits, a bitmap of positions 1..192
  Strefa7 CHAR(48),               -- 14 zone 7: 48 hexadecimal digits, a bitmap of positions 1..192
  Strefa8 CHAR(48),               -- 15 zone 8: 48 hexadecimal digits, a bitmap of positions 1..192
  SaBramki LOGICAL DEFAULT 0,     -- 16 time windows are used
  PortCom CHAR(3),                -- 17 COM port number or LAN
  IdUrzadzenia CHAR(30),          -- 18 creation stamp: short date, blank, time
  Monitor CHAR(48),               -- 19 KAV: zone 17 as a zone string, TROM: door flags in the first 8 characters
  Aktywny LOGICAL DEFAULT 0,      -- 20 device active
  -- obsolete column families 1..8 (telephone notification), dropped by the upgrade
  Tel1 CHAR(20), TypPow1 BYTE, Jezyk1 BYTE, ALM1 BYTE, UstTel1 CHAR(10),
  Tel2 CHAR(20), TypPow2 BYTE, Jezyk2 BYTE, ALM2 BYTE, UstTel2 CHAR(10),
  Tel3 CHAR(20), TypPow3 BYTE, Jezyk3 BYTE, ALM3 BYTE, UstTel3 CHAR(10),
  Tel4 CHAR(20), TypPow4 BYTE, Jezyk4 BYTE, ALM4 BYTE, UstTel4 CHAR(10),
  Tel5 CHAR(20), TypPow5 BYTE, Jezyk5 BYTE, ALM5 BYTE, UstTel5 CHAR(10),
  Tel6 CHAR(20), TypPow6 BYTE, Jezyk6 BYTE, ALM6 BYTE, UstTel6 CHAR(10),
  Tel7 CHAR(20), TypPow7 BYTE, Jezyk7 BYTE, ALM7 BYTE, UstTel7 CHAR(10),
  Tel8 CHAR(20), TypPow8 BYTE, Jezyk8 BYTE, ALM8 BYTE, UstTel8 CHAR(10)
);

-- One row per person slot (Nowy = 0 marks a free slot that the next new person
-- takes over). Rows are never deleted.
CREATE TABLE Osoby (
  IdOsoby INTEGER,                      --  0 person ID, unique, the upgrade makes it LONG
  NazwiskoImie CHAR(40),                --  1 surname and first name
  Nazwadziału CHAR(20),                 --  2 department or firm
  Funkcja CHAR(30),                     --  3 function
  Karta CHAR(14),                       --  4 card number (with or without the card prefix)
  Pin CHAR(9),                          --  5 five-digit ID followed by the four-digit PIN
  Nowy LOGICAL DEFAULT 0,               --  6 slot in use
  Aktywny LOGICAL DEFAULT 0,            --  7 person active
  Monitorowana LOGICAL DEFAULT 0,       --  8 monitored person
  DostepDoProgramu LOGICAL DEFAULT 0,   --  9 may log in to this program
  Uprawnienia CHAR(3) DEFAULT '0',      -- 10 operator rights bits 0..255, as digits
  Dzialanie CHAR(50)                    -- 11 last activity, written by the reader program
);

-- One row per person and device: the person's rights on that device.
-- New rows are written by position: the weekday flags Pn..Nd stand at positions
-- 9..15 and the position codes ST1..ST8 at positions 16..23. The columns the
-- upgrade appends (DoKiedy, Nazwa, DataUtworzenia) follow at 31..33.
CREATE TABLE OsobyWTerminalu (
  IdTerm CHAR(4),                 --  0 device number, four digits
  Typ BYTE,                       --  1 device family 1 KAV, 2 TROM, 3 BEL
  IdOsoby INTEGER,                --  2 person ID, the upgrade makes it LONG
  Nazwisko CHAR(40),              --  3 person name
  TrybDostepu CHAR(20),           --  4 access mode as text
  IdTrybu INTEGER DEFAULT 0,      --  5 access mode 0..4, 0 = no access
  IdBramki INTEGER DEFAULT 0,     --  6 time window of range I, 0 = none
  OdDoGodziny CHAR(30),           --  7 shown text of range I
  Aktywny LOGICAL DEFAULT 0,      --  8 the row grants access
  Pn LOGICAL DEFAULT 0,           --  9 weekday allowed
  Wt LOGICAL DEFAULT 0,           -- 10 weekday allowed
  Sr LOGICAL DEFAULT 0,           -- 11 weekday allowed
  Cz LOGICAL DEFAULT 0,           -- 12 weekday allowed
  Pt LOGICAL DEFAULT 0,           -- 13 weekday allowed
  So LOGICAL DEFAULT 0,           -- 14 weekday allowed
  Nd LOGICAL DEFAULT 0,           -- 15 weekday allowed
  ST1 CHAR(3),                    -- 16 position code: 001..192, 200..216, blanks
  ST2 CHAR(3),                    -- 17 position code: 001..192, 200..216, blanks
  ST3 CHAR(3),                    -- 18 position code: 001..192, 200..216, blanks
  ST4 CHAR(3),                    -- 19 position code: 001..192, 200..216, blanks
  ST5 CHAR(3),                    -- 20 position code: 001..192, 200..216, blanks
  ST6 CHAR(3),                    -- 21 position code: 001..192, 200..216, blanks
  ST7 CHAR(3),                    -- 22 position code: 001..192, 200..216, blanks
  ST8 CHAR(3),                    -- 23 position code: 001..192, 200..216, blanks
  IdBramkiB INTEGER DEFAULT 0,    -- 24 time window of range II, never null
  OdDoGodzinyB CHAR(30),          -- 25 shown text of range II
  FL1 LOGICAL DEFAULT 0,          -- 26 changed, to be sent
  FL2 LOGICAL DEFAULT 0,          -- 27 removal mark, every reader keeps FL2 = 0
  FL3 LOGICAL DEFAULT 0,          -- 28 temporary mark of the key-access list
  Wyslany LOGICAL DEFAULT 0,      -- 29 has reached the device
  ID CHAR(30)                     -- 30 creation stamp text
);
