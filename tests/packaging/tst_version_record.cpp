// The Windows version record of packaging/tolvek.rc, compiled by MinGW's windres into a .res file and read
// back here field by field: the resource entry, the fixed version numbers, the Spanish Unicode string table
// and the translation that names it.

#include <QFile>
#include <QTest>

#include <optional>
#include <vector>

namespace {

constexpr quint16 kVersionResourceType = 16; // RT_VERSION
constexpr quint32 kFixedInfoSignature = 0xFEEF04BD;

// One entry of a .res file; a type or name given as a string has id 0.
struct Resource {
    quint16 type = 0;
    quint16 name = 0;
    quint16 language = 0;
    QByteArray data;
};

// One block of a version record: its key, its value (text or bytes), the blocks it holds.
struct Block {
    QString key;
    bool isText = false;
    QByteArray value;
    std::vector<Block> children;

    const Block *child(const QString &wanted) const
    {
        for (const Block &c : children)
            if (c.key == wanted)
                return &c;
        return nullptr;
    }
    QString text() const
    {
        QString t = QString::fromUtf16(reinterpret_cast<const char16_t *>(value.constData()), value.size() / 2);
        while (t.endsWith(QChar(0)))
            t.chop(1);
        return t;
    }
};

class Reader {
public:
    explicit Reader(const QByteArray &bytes) : bytes_(bytes) {}

    bool has(qsizetype at, qsizetype count) const { return at >= 0 && count >= 0 && at + count <= bytes_.size(); }
    quint16 u16(qsizetype at) const
    {
        return static_cast<quint16>(static_cast<quint8>(bytes_[at]) | static_cast<quint8>(bytes_[at + 1]) << 8);
    }
    quint32 u32(qsizetype at) const { return u16(at) | static_cast<quint32>(u16(at + 2)) << 16; }
    static qsizetype aligned(qsizetype at) { return (at + 3) & ~qsizetype(3); }

    // A NUL-terminated UTF-16 string at `at`; `at` moves past its terminator.
    std::optional<QString> string(qsizetype &at) const
    {
        QString s;
        for (;;) {
            if (!has(at, 2))
                return std::nullopt;
            const quint16 c = u16(at);
            at += 2;
            if (c == 0)
                return s;
            s.append(QChar(c));
        }
    }

    // A resource type or name: 0xFFFF and a number, or a string (id 0).
    std::optional<quint16> id(qsizetype &at) const
    {
        if (!has(at, 2))
            return std::nullopt;
        if (u16(at) == 0xFFFF) {
            if (!has(at, 4))
                return std::nullopt;
            const quint16 number = u16(at + 2);
            at += 4;
            return number;
        }
        if (!string(at))
            return std::nullopt;
        return quint16(0);
    }

    // Every entry of the file, or nothing if any of it is cut short or out of bounds.
    std::optional<std::vector<Resource>> resources() const
    {
        std::vector<Resource> all;
        qsizetype at = 0;
        while (at < bytes_.size()) {
            if (!has(at, 8))
                return std::nullopt;
            const quint32 dataSize = u32(at);
            const quint32 headerSize = u32(at + 4);
            qsizetype field = at + 8;
            const auto type = id(field);
            const auto name = type ? id(field) : std::nullopt;
            if (!name)
                return std::nullopt;
            field = aligned(field);
            // DataVersion, MemoryFlags, LanguageId, Version, Characteristics.
            if (!has(field, 16) || field + 16 > at + qsizetype(headerSize) || !has(at + headerSize, dataSize))
                return std::nullopt;
            all.push_back({*type, *name, u16(field + 6), bytes_.mid(at + headerSize, dataSize)});
            at = aligned(at + headerSize + dataSize);
        }
        return all;
    }

    // The version block at `at` and the blocks inside it, or nothing if any of it runs out of its bounds.
    std::optional<Block> block(qsizetype at, qsizetype end) const
    {
        if (!has(at, 6) || at + 6 > end)
            return std::nullopt;
        const quint16 length = u16(at);
        const quint16 valueLength = u16(at + 2);
        const quint16 type = u16(at + 4);
        const qsizetype blockEnd = at + length;
        if (length < 6 || blockEnd > end || type > 1)
            return std::nullopt;
        Block b;
        b.isText = type == 1;
        qsizetype field = at + 6;
        const auto key = string(field);
        if (!key || field > blockEnd)
            return std::nullopt;
        b.key = *key;
        field = aligned(field);
        const qsizetype valueBytes = b.isText ? 2 * qsizetype(valueLength) : valueLength;
        if (field + valueBytes > blockEnd)
            return std::nullopt;
        b.value = bytes_.mid(field, valueBytes);
        field = aligned(field + valueBytes);
        while (field < blockEnd) {
            auto c = block(field, blockEnd);
            if (!c)
                return std::nullopt;
            field = aligned(field + u16(field));
            b.children.push_back(std::move(*c));
        }
        return b;
    }

private:
    QByteArray bytes_;
};

QByteArray compiledRecord()
{
    QFile file(QStringLiteral(TOLVEK_VERSION_RES));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The version record of a .res file's bytes: its language and its root block.
struct VersionRecord {
    quint16 language = 0;
    Block root;
};

std::optional<VersionRecord> versionRecord(const QByteArray &bytes)
{
    const Reader reader(bytes);
    const auto resources = reader.resources();
    if (!resources)
        return std::nullopt;
    std::optional<VersionRecord> found;
    for (const Resource &r : *resources) {
        if (r.type != kVersionResourceType)
            continue;
        if (found || r.name != 1)
            return std::nullopt; // exactly one record, VS_VERSION_INFO (1)
        const Reader data(r.data);
        auto root = data.block(0, r.data.size());
        if (!root)
            return std::nullopt;
        found = VersionRecord{r.language, std::move(*root)};
    }
    return found;
}

} // namespace

class TestVersionRecord : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        bytes_ = compiledRecord();
        QVERIFY2(!bytes_.isEmpty(), TOLVEK_VERSION_RES " is missing or empty");
        record_ = versionRecord(bytes_);
        QVERIFY2(record_, "no single well-formed version record in the compiled resources");
    }

    void isFiledInSpanish()
    {
        QCOMPARE(record_->language, quint16(0x0C0A));
        QCOMPARE(record_->root.key, QStringLiteral("VS_VERSION_INFO"));
    }

    void fixedVersionIsOneZeroZeroZero()
    {
        const QByteArray &fixed = record_->root.value;
        QCOMPARE(fixed.size(), 52); // VS_FIXEDFILEINFO
        const Reader r(fixed);
        QCOMPARE(r.u32(0), kFixedInfoSignature);
        QCOMPARE(r.u32(8), quint32(0x00010000));  // file version 1.0
        QCOMPARE(r.u32(12), quint32(0x00000000)); // .0.0
        QCOMPARE(r.u32(16), quint32(0x00010000)); // product version 1.0
        QCOMPARE(r.u32(20), quint32(0x00000000)); // .0.0
        QCOMPARE(r.u32(32), quint32(0x00000004)); // VOS__WINDOWS32
        QCOMPARE(r.u32(36), quint32(1));          // VFT_APP
    }

    void theStringTableIsSpanishUnicode()
    {
        const Block *strings = record_->root.child(QStringLiteral("StringFileInfo"));
        QVERIFY(strings);
        QCOMPARE(strings->children.size(), std::size_t(1));
        QCOMPARE(strings->children.front().key, QStringLiteral("0C0A04B0"));
    }

    void strings_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("CompanyName") << "CompanyName" << "Zurpel";
        QTest::newRow("FileVersion") << "FileVersion" << "1.00";
        QTest::newRow("InternalName") << "InternalName" << "Tolvek";
        QTest::newRow("OriginalFilename") << "OriginalFilename" << "Tolvek.exe";
        QTest::newRow("ProductName") << "ProductName" << "Tolvek";
        QTest::newRow("ProductVersion") << "ProductVersion" << "1.00";
        // clang-format on
    }
    void strings()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const Block *strings = record_->root.child(QStringLiteral("StringFileInfo"));
        QVERIFY(strings);
        const Block *table = strings->child(QStringLiteral("0C0A04B0"));
        QVERIFY(table);
        const Block *value = table->child(name);
        QVERIFY2(value, qPrintable(name + " is missing"));
        QVERIFY(value->isText);
        QCOMPARE(value->text(), expected);
    }

    void holdsNoOtherStrings()
    {
        const Block *table = record_->root.child(QStringLiteral("StringFileInfo"))->child(QStringLiteral("0C0A04B0"));
        QVERIFY(table);
        QStringList names;
        for (const Block &b : table->children)
            names << b.key;
        QCOMPARE(names, (QStringList{"CompanyName", "FileVersion", "InternalName", "OriginalFilename", "ProductName",
                                     "ProductVersion"}));
    }

    void translationIsSpanishUnicode()
    {
        const Block *vars = record_->root.child(QStringLiteral("VarFileInfo"));
        QVERIFY(vars);
        const Block *translation = vars->child(QStringLiteral("Translation"));
        QVERIFY(translation);
        QVERIFY(!translation->isText);
        QCOMPARE(translation->value.size(), 4);
        const Reader r(translation->value);
        QCOMPARE(r.u16(0), quint16(0x0C0A)); // Spanish, modern sort
        QCOMPARE(r.u16(2), quint16(1200));   // Unicode (UTF-16)
    }

    // The reader takes no cut-short file for a record: every check above reads a whole one.
    void aRecordCutShortIsRejected_data()
    {
        QTest::addColumn<int>("removed");
        for (int removed : {1, 2, 4, 30, 100})
            QTest::addRow("last %d bytes gone", removed) << removed;
    }
    void aRecordCutShortIsRejected()
    {
        QFETCH(int, removed);
        QVERIFY(!versionRecord(bytes_.left(bytes_.size() - removed)));
    }

private:
    QByteArray bytes_;
    std::optional<VersionRecord> record_;
};

QTEST_GUILESS_MAIN(TestVersionRecord)
#include "tst_version_record.moc"
