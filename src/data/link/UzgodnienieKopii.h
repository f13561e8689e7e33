#pragma once

// The pause of the reader program around work on the databases it uses (a
// configuration backup or restore, the deletion of events), agreed through
// mailbox slot 002:
//
//   this program         the reader program
//   "STOP"          ->   stops using the databases
//                   <-   "CZEKAM..." (paused)
//   (the work)
//   "KOPIAOK"       ->   goes on
//
// The owner keeps one value for the whole exchange and drives it with its own
// timer:
//
//   if (uzgodnienie.rozpocznij()) timer->start();   // wait for the reader
//   else { praca(); uzgodnienie.zakoncz(); }         // nobody to wait for
//   ...on each tick:
//   if (uzgodnienie.takt()) { timer->stop(); praca(); uzgodnienie.zakoncz(); }
//
// It waits only when "STOP" reached the slot, and whenever it did, the end
// lets the reader program go on (while it is alive), so no "STOP" stays in the
// slot after the work.
class UzgodnienieKopii {
public:
    // Writes "STOP" while the reader program is alive. True when it was
    // written: the caller waits for the reader's answer. False (the reader
    // program is not running, or the slot could not be written): the work is
    // done at once and nothing is awaited. A start during a wait writes "STOP"
    // again and the wait goes on.
    bool rozpocznij();
    // One look at the slot during the wait: true once the reader program has
    // paused (a text beginning with "CZEKAM", upper case). Any other text,
    // also a reply left from before the start (overwritten by "STOP"), means
    // not yet; there is no time-out.
    bool takt() const;
    // After the work: "KOPIAOK" when "STOP" was written and the reader program
    // is alive now. The exchange is over either way. False only when
    // "KOPIAOK" was due and could not be written.
    bool zakoncz();

    // "STOP" was written and the exchange has not ended.
    bool stopZapisany() const { return stopZapisany_; }

private:
    bool stopZapisany_ = false;
};
