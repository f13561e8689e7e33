#include "db/ConnectionString.h"
#include "DbFixture.h"

#include <QDir>

using platform::db::Connection;
namespace connectionstring = platform::db::connectionstring;
using namespace dbtest;

namespace {

// Values the reader would otherwise change: blanks at either end, a leading
// quote or apostrophe, a blank before a quote, separators and quotes inside.
const char* const kOddValues[] = {
    " /kav",         "/kav ",         " /kav ",        "\t/kav\n",  "'/kav",         "\"/kav",
    " \"/kav",       " '/kav",        "/k;av",         "/kav;",     "/k\"av",        "/kav\"",
    "/k'av'",        "/k=av",         "/k\"\"a;v'",    ";",         "'",             "\"",
    " ",             "",              "/Łódź, biuro",  "C:\\kav\\bazy\\terminale.mdb",
};

TEST(ConnectionStringValue, EveryValueReadsBackExactlyAndLeavesTheNextSettingWhole)
{
    for (const char* odd : kOddValues) {
        const QString value = QString::fromUtf8(odd);
        SCOPED_TRACE(odd);
        const QString text = "Provider=x;Data Source=" + connectionstring::quotedValue(value) + ";Mode=Share";
        EXPECT_EQ(connectionstring::valueOf(text, "data source"), value);
        EXPECT_EQ(connectionstring::valueOf(text, "Mode"), "Share");

        // A connection keeps it through its own copy without the password.
        Connection connection;
        connection.setConnectionString("Jet OLEDB:Database Password=p;Data Source="
                                       + connectionstring::quotedValue(value));
        EXPECT_EQ(Connection::dataSourceOf(connection.connectionString()), value);
    }
}

TEST(ConnectionStringValue, APlainPathIsWrittenAsItIs)
{
    for (const char* plain : {"/srv/kav/bazy/terminale.mdb", "C:\\Kav nowa\\bazy\\x.mdb", "a\"b", "a'b", ""})
        EXPECT_EQ(connectionstring::quotedValue(QString::fromUtf8(plain)), QString::fromUtf8(plain));
    // Unquoted values lose their blanks at either end, as OLE DB reads them.
    EXPECT_EQ(connectionstring::valueOf("Data Source=  /x y  ;a=b", "Data Source"), "/x y");
}

class ConnectionStringFileTest : public DbTest {};

// The file opened is the one named, also beside a file whose name is the odd
// one's with the blanks or quotes taken away.
TEST_F(ConnectionStringFileTest, OpensTheFileNamedWhateverItsCharacters)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    for (const char* name : {"kav.mdb", " kav.mdb", "'kav.mdb", "\"kav.mdb", " \"kav.mdb", "k;av.mdb", "k\"av.mdb"}) {
        SCOPED_TRACE(name);
        const QString file = QString::fromUtf8(name);  // relative to the current folder
        Connection::createDatabase(file);
        Connection connection("Data Source=" + connectionstring::quotedValue(file));
        EXPECT_EQ(connection.path(), file);
        connection.execute("CREATE TABLE t (x CHAR(20))");  // fails if another file was opened
    }
    QDir::setCurrent(previous);
}

}  // namespace
