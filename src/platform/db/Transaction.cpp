#include "db/Transaction.h"

#include "db/DbError.h"

namespace platform::db {

Transaction::Transaction(Connection& connection, Connection::TransactionMode mode)
    : connection_(connection)
{
    connection_.beginTrans(mode);
}

Transaction::~Transaction()
{
    if (ended_)
        return;
    try {
        connection_.rollbackTrans();
    } catch (const DbError&) {
        // A connection that can't roll back is closed by its owner's next failure.
    }
}

void Transaction::commit()
{
    if (!connection_.transactionActive())
        throw DbError(DbErrorKind::Other, QStringLiteral("The transaction was ended by a failure; nothing of it was kept."));
    connection_.commitTrans();
    ended_ = true;
}

}  // namespace platform::db
