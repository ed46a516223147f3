-- Which files of the reference data (db/seed) a database holds, as migrations are kept in
-- PM_SCHEMA_VERSION: a file never loaded, or changed since, is reported and loaded by the upgrade.
CREATE TABLE PM_REFERENCE_DATA (
    FILE_NAME VARCHAR(200) NOT NULL PRIMARY KEY,
    CHECKSUM VARCHAR(16) NOT NULL,
    LOADED_AT TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL
);
