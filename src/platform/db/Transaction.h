#pragma once

#include "db/Connection.h"

namespace platform::db {

// A transaction for the length of a scope: begun when made, committed by
// commit(), and rolled back when the scope ends without it (an exception on
// its way out, an early return); a failing rollback is then passed over.
//
//     Transaction transakcja(baza, Connection::TransactionMode::Immediate);
//     baza.execute(...);
//     transakcja.commit();
class Transaction {
public:
    explicit Transaction(Connection& connection,
                         Connection::TransactionMode mode = Connection::TransactionMode::Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Commits; throws DbError, and the scope's end then rolls back. Also
    // throws when the engine itself ended the transaction after a failure
    // (Connection::transactionActive): what ran in it is gone.
    void commit();

private:
    Connection& connection_;
    bool ended_ = false;
};

}  // namespace platform::db
