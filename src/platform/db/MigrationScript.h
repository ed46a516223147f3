#pragma once
#include <string>

namespace pm {

// One file of db/migrations: NNNN_subject.sql.
struct MigrationScript {
    int version = 0;
    std::string name;      // "mensagens" of 0001_mensagens.sql
    std::string fileName;  // "0001_mensagens.sql"
    std::string text;

    // Error when the name does not follow NNNN_subject.sql.
    static MigrationScript FromFile(std::string fileName, std::string text);
    // A fingerprint of the text (64-bit FNV-1a, hex), recorded when the migration is applied.
    std::string Checksum() const;
};

}  // namespace pm
