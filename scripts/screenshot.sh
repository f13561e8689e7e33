#!/usr/bin/env bash
# Saves a picture of a window as a PNG, drawn on a virtual X server, by
# running the case that draws it (with tests/support/Zrzut.h): a case of a
# picture program (zrzuty_<folder>, made of tests/<folder>/Zrzut*.cpp, which
# ctest never runs) or a test that also saves a picture when one is asked for.
#
#   [KAV_ZRZUT_JEZYK=de] [KAV_ZRZUT_EKRAN=800x600] scripts/screenshot.sh WHAT [BUILD_DIR] [PNG_FILE]
#
# BUILD_DIR defaults to build, PNG_FILE to WHAT.png. WHAT is a name of the
# table below; a new picture is one more line there. KAV_ZRZUT_JEZYK is the
# interface language (pl, en, de; Polish by default), KAV_ZRZUT_EKRAN the
# screen's size in pixels (1280x1024 by default).
set -euo pipefail

# name           program        test case                       what it shows
pictures="
device-window    zrzuty_devices ZrzutOknaUrzadzen.*             the device window: three devices, one of each type, and a few persons
after-add        test_app       PrzebiegProgramu.StartLoginDeviceWindowAddADeviceAndSkipIt  the main window after start-up, login, adding a device and skipping it
devices-after-review test_app Screens/PrzelaczanieOkien.FromTheReviewToTheDeviceWindowOnlyTheDeviceWindowIsSeen/800x600DevicesFirst the main window on an 800 x 600 screen after the menu switched from the event review, searched, to the device window
key-view         zrzuty_devices   ZrzutWidokuKluczy.KeyViewWithEveryKindOfPosition the key view as the menu opens it: keys and lockers in every state, marked, hidden, the "A0" codes, an alarm and the connection
key-view-bar     zrzuty_devices   ZrzutWidokuKluczy.KeyViewScrolledToItsBar the key view scrolled down to the bar under the positions (on a small screen the main window's scroll bar)
devices-after-import test_app Screens/PrzelaczanieOkien.FromTheImportToTheDeviceWindowNothingOfTheImportIsLeft/800x600DevicesFirst the main window on an 800 x 600 screen after the menu switched from the import window, opened from the persons window, to the device window
alert-texts      zrzuty_link      ZrzutTekstowAlarmow.*           the alert texts: the event types, one chosen with its text
time-windows     zrzuty_devices   ZrzutPaskow.*                   the time-windows window: windows across the day and midnight, an empty one, a start waiting for its end
notepad          zrzuty_core      ZrzutNotatnika.*                the notepad in the main window: a new header over earlier notes
device-configuration zrzuty_devices ZrzutKonfiguracjiUrzadzenia.AZoneOfAKeyDepository the device configuration window: a key depository's parameters, names and a zone on display
device-configuration-main zrzuty_devices ZrzutKonfiguracjiUrzadzenia.ADepositoryInTheMainWindow the device configuration window of a depository in the main window filling the screen, as it opens: on a small screen the main window's scroll bars
device-configuration-scrolled zrzuty_devices ZrzutKonfiguracjiUrzadzenia.ADepositoryScrolledToItsFarCorner the same scrolled to the window's far corner: the last name columns and the buttons
device-configuration-panel zrzuty_devices ZrzutKonfiguracjiUrzadzenia.APanelInTheMainWindow the configuration window of an access-control panel in the main window, opened after a depository's: its parameters alone, no caption
events-search    zrzuty_events    ZrzutPrzegladu.AfterASearch     the event review after a search of two families: the grid newest first, the count, the file label, the green options button
events-search-de zrzuty_events   ZrzutPrzegladu.AfterASearchInGerman the same in German
events-many      zrzuty_events    ZrzutPrzegladu.EveryEventOfManyWithLongDeviceNames the event review after a search of every event of 200,009: the six-digit count whole, device names of twenty letters whole
events-options   zrzuty_events    ZrzutPrzegladu.OptionsWithTheDeviceList the event review's search options with a date set, the notes option ticked and the device list open
device-persons   zrzuty_devices   ZrzutOsobUrzadzenia.*           the device window: a depository's persons in the grid, one of them on the card with a photo
persons-window   zrzuty_persons   ZrzutOknaOsob.Compact800x600    the persons window as its menu opens it on an 800 x 600 screen (the compact panel), a few persons, changes waiting
persons-window-large zrzuty_persons ZrzutOknaOsob.Screen1600x1000 the persons window as its menu opens it on a 1600 x 1000 screen, a few persons
persons-notice   zrzuty_persons   ZrzutOknaOsob.TheNoticeOfASavedName the persons window on the screen with the notice of a saved name under its buttons
persons-menu     zrzuty_persons   ZrzutOknaOsob.TheActionMenuWithAnItemUnderThePointer the persons window's action menu opened by the right button, the pointer over an item
persons-waiting  zrzuty_persons   ZrzutOknaOsob.RowsWaitingForAnotherComputer the persons window's list while another computer holds the database locked: the rows read, then those waiting to be read
persons-after-start test_app   PrzebiegProgramu.PersonsWindowAfterTheStartInPolish the persons window opened by its menu right after the start-up and the login, a few persons
persons-after-start-de test_app PrzebiegProgramu.PersonsWindowAfterTheStartInGerman the same in German
import-listing   zrzuty_import  ZrzutImportu.AfterAListing      the import window after a 3.8x source was listed: the converted cards, the count on the status line
persons-finder   zrzuty_persons ZrzutWyszukiwarki.*             the persons window's finder: a name part typed, the persons listed beside the frame, the clicked person's photo
device-choice-list zrzuty_devices ZrzutListyWyboru.*           the device window: a depository's persons with the second time window's list open over the grid
events-print     zrzuty_events  ZrzutPrzegladu.ThePrintFrame    the event review's print frame over the grid after the pages of all events were built
events-export    zrzuty_events  ZrzutPrzegladu.TheExportFrame   the event review's export frame over the grid after the export of all events was prepared
events-note      zrzuty_events  ZrzutPrzegladu.ANote            the event review with a saved note shown over the grid, its row marked
events-person    zrzuty_events  ZrzutPrzegladu.ThePersonPicker  the event review's person picker: a part of a name typed, the persons listed under it, one of them on the card
schedule         zrzuty_rights  ZrzutHarmonogramu.RowsAndTheEditPanel the schedule window in the main window: a few waiting changes, the edit panel open on one of them
schedule-list    zrzuty_rights  ZrzutHarmonogramu.TheDeviceListOpen the schedule window's edit panel on a new change, its device list open under a typed beginning
persons-details  zrzuty_persons ZrzutDanychOsoby.*              the persons window with a person's details open: the values, the photo, the devices grid and the device boxes
key-access       zrzuty_rights  ZrzutDostepuDoKlucza.*          the key list window: a depository's keys and lockers in their states, one position's persons listed, one chosen
card-popup       zrzuty_persons ZrzutCzytnikow.CardPopup        the card pop-up during a reading: the request, the indicator lit, the stop button
usb-reader       zrzuty_persons ZrzutCzytnikow.UsbReader        the USB card reader window after a card was read: the number on green, the port
pin              zrzuty_persons ZrzutCzytnikow.Pin              the PIN window with the first entry made and the second being typed
device-chooser   zrzuty_devices ZrzutWyboruOsoby.*              the device window's person chooser: a name's beginning typed, the persons listed under it, one reached with the arrows
start            zrzuty_core    ZrzutStartu.*                   the start screen while the start-up loads the login window: the picture, the version, the progress bar and its line
open-dialog      zrzuty_core    ZrzutOknaPlikow.*               the open dialog as the event review opens it over a folder of backups and exports: the files' sizes, types and dates in the interface language
message-box      zrzuty_core    ZrzutKomunikatu.AQuestionWithYesAndNo a message box with standard buttons: the event review's question about the number of events, Yes and No
pin-message      zrzuty_core    ZrzutKomunikatu.ThePinEntriesDiffer the PIN window's message when the two entries differ, with its OK button
group-notice     zrzuty_core    ZrzutKomunikatu.TheInstallationGroupNotice the message to an operator outside the installation's group: the first file that could not be the group's, the group
database-in-use  zrzuty_core    ZrzutKomunikatu.TheConfigurationDatabaseInUseAtStart the start-up's message when another program keeps the configuration database locked past the wait
database-problems zrzuty_core   ZrzutKomunikatu.TheDatabasesNamedAtStart the start-up's check naming a damaged database and two that the operator's account may not use, with the installation's group
database-made-anew zrzuty_core  ZrzutKomunikatu.TheMonitorDatabaseMadeAnew the start-up's message of a monitor database found without tables and made anew from its template
options-not-saved zrzuty_core   ZrzutKomunikatu.TheOptionsFileNotSaved the message of an options file that could not be saved on a full disk: the file, the reason, the old contents kept
note-disk-full   zrzuty_core    ZrzutKomunikatu.ANoteOnAFullDisk the event review's message of a note that could not be saved on a full disk: the notes file and the reason
import-report-busy zrzuty_core  ZrzutKomunikatu.TheImportReportHeldByAnotherComputer the import's question at the end of a run while another computer holds its report file: the file, the lines waiting, try again
pin-message-window zrzuty_persons ZrzutCzytnikow.PinMessage       the PIN window after two different entries were typed, its message over it, as the screen shows them
import-device-file zrzuty_import ZrzutImportu.ADeviceFilesPreview the import window's preview of a device file: five persons with their modes, positions, cards and PINs, the progress box
placed-key-view  zrzuty_app     ZrzutPolozeniaOkien.KeyView     the key view as its menu places it in the main window: 100 twips from the top, centred across the area (at its left edge when wider)
placed-schedule  zrzuty_app     ZrzutPolozeniaOkien.Schedule    the schedule as its menu places it in the main window: centred across the area at its top
placed-notepad   zrzuty_app     ZrzutPolozeniaOkien.Notepad     the notepad as its menu sizes it to the main window's area
placed-alert-texts zrzuty_app   ZrzutPolozeniaOkien.AlertTexts  the whole screen with the alert texts centred on it over the main window
review-after-schedule zrzuty_app ZrzutPolozeniaOkien.ReviewAfterTheSchedule the event review after a search, the schedule opened over it and closed: maximised again
export-menu      zrzuty_app     ZrzutPolozeniaOkien.ExportMenu  the device window with its export menu opened by the bar's leftmost button, whole within the window
"

usage() {
  echo "usage: scripts/screenshot.sh WHAT [BUILD_DIR] [PNG_FILE]; WHAT is one of:" >&2
  echo "$pictures" | awk 'NF { printf "  %-16s", $1; for (i = 4; i <= NF; i++) printf " %s", $i; print "" }' >&2
  exit 2
}

what=${1:-}
[ -n "$what" ] || usage
line=$(echo "$pictures" | awk -v w="$what" '$1 == w { print $2, $3 }')
[ -n "$line" ] || usage
read -r target filter <<<"$line"
build=${2:-build}
png=$(realpath -m "${3:-$what.png}")
mkdir -p "$(dirname "$png")"

cmake --build "$build" --target "$target"
KAV_ZRZUT="$png" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 ${KAV_ZRZUT_EKRAN:-1280x1024}x24" \
  "$build/bin/$target" --gtest_filter="$filter"
[ -s "$png" ] || { echo "no picture was saved: $png" >&2; exit 1; }
echo "$png"
