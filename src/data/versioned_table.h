#pragma once
// A table component that carries everything needed to create its table: the field and index
// definitions held with it and the settings a new table is stamped with, among them the user
// version the structure upgrade reads. OpenUp creates the table when its files are missing.

#include <cstdint>
#include <string>

#include "data/engine_table.h"
#include "data/schema_defs.h"

namespace data {

class VersionedTable : public EngineTable {
public:
    VersionedTable(EngineDatabase& database, const TableSchema& schema);

    bool AutoCreate() const { return auto_create_; }
    void SetAutoCreate(bool value) { auto_create_ = value; }
    // The held definitions are never replaced by those of an existing table.
    bool LockStructure() const { return lock_structure_; }
    void SetLockStructure(bool value) { lock_structure_ = value; }
    uint16_t NewLanguageID() const { return new_language_id_; }
    void SetNewLanguageID(uint16_t value) { new_language_id_ = value; }
    uint16_t NewSortID() const { return new_sort_id_; }
    void SetNewSortID(uint16_t value) { new_sort_id_ = value; }
    uint16_t NewUserMajorVersion() const { return new_user_major_version_; }
    void SetNewUserMajorVersion(uint16_t value) { new_user_major_version_ = value; }
    uint16_t NewUserMinorVersion() const { return new_user_minor_version_; }
    void SetNewUserMinorVersion(uint16_t value) { new_user_minor_version_ = value; }
    uint16_t NewBlobBlockSize() const { return new_blob_block_size_; }
    void SetNewBlobBlockSize(uint16_t value) { new_blob_block_size_ = value; }
    bool NewEncrypted() const { return new_encrypted_; }
    void SetNewEncrypted(bool value) { new_encrypted_ = value; }
    const std::string& NewPassword() const { return new_password_; }
    void SetNewPassword(std::string value) { new_password_ = std::move(value); }
    const std::string& NewDescription() const { return new_description_; }
    void SetNewDescription(std::string value) { new_description_ = std::move(value); }

    const engine::TableDefinition& HeldDefinition() const { return held_; }
    // The settings a new table is stamped with.
    engine::TableSettings NewSettings() const;

    // Creates the table when it is missing and AutoCreate is set, then opens it. An existing
    // table opens unchanged, whatever its structure or version; an open one stays open.
    void OpenUp();

private:
    void CreateFromDefs();

    engine::TableDefinition held_;
    bool auto_create_ = false;
    bool lock_structure_ = false;
    uint16_t new_language_id_ = 0;
    uint16_t new_sort_id_ = 0;
    uint16_t new_user_major_version_ = 1;
    uint16_t new_user_minor_version_ = 0;
    uint16_t new_blob_block_size_ = 512;
    bool new_encrypted_ = false;
    std::string new_password_;  // the engine creates no encrypted tables, so none is used yet
    std::string new_description_;
};

}  // namespace data
