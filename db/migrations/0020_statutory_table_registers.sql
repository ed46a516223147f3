-- Registers of the statutory tables: the INSS and IR tables the companies choose from, and the IR
-- reductions by competence. Shared by all companies.
--
-- No foreign key ties the data and band tables to these registers: the screens, the text-file
-- import and the downloads write data for the table code the user types, and the engines read the
-- register with a left join, so data may exist for a code that has no register row yet.

-- INSS tables; the screen generates the code of a new one. At most one is principal (the screen
-- refuses a second).
CREATE TABLE KPXF_TABELAS_TINSS (
    BDCODINSS   INTEGER NOT NULL,
    BDDESCINSS  VARCHAR(40) NOT NULL,
    BDPRINCIPAL VARCHAR(5) DEFAULT 'FALSE',
    PRIMARY KEY (BDCODINSS)
);

-- IR tables; at most one is principal (the screen refuses a second).
CREATE TABLE KPXF_TABELAS_TIR (
    BDCODIR     INTEGER NOT NULL,
    BDDESCIR    VARCHAR(40) NOT NULL,
    BDPRINCIPAL VARCHAR(5) DEFAULT 'FALSE',
    PRIMARY KEY (BDCODIR)
);

-- IR reduction of an IR table from a competence; its bands and calculation kinds hang on
-- (BDCODIR, BDCODIRRED). BDCODTCA is the loose-payroll type, 0 or null when none.
CREATE TABLE KPXF_TABELAS_TIRREDUCAO (
    BDCODIR    INTEGER NOT NULL,
    BDCODIRRED INTEGER NOT NULL,
    BDREFIR    INTEGER,
    BDCODTCA   INTEGER,
    PRIMARY KEY (BDCODIR, BDCODIRRED)
);

-- The downloads and the seed look a reduction up by table and competence.
CREATE INDEX IX_KPXF_TABELAS_TIRREDUCAO_REF ON KPXF_TABELAS_TIRREDUCAO (BDCODIR, BDREFIR);

-- The download inserts a reduction without its code and reads back the one the database gave.
CREATE SEQUENCE GEN_KPXF_TABELAS_TIRREDUCAO;

SET TERM ^ ;
CREATE TRIGGER KPXF_TABELAS_TIRREDUCAO_BI FOR KPXF_TABELAS_TIRREDUCAO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.BDCODIRRED IS NULL) THEN
        NEW.BDCODIRRED = NEXT VALUE FOR GEN_KPXF_TABELAS_TIRREDUCAO;
END^

-- A reduction takes its bands and calculation kinds with it: the download replaces a competence
-- by deleting it and writing it again under a new code, which would otherwise leave the old bands
-- and kinds behind, unreachable.
CREATE TRIGGER KPXF_TABELAS_TIRREDUCAO_AD FOR KPXF_TABELAS_TIRREDUCAO
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
    DELETE FROM KPXF_TABELAS_TIRREDFAIXAS
     WHERE BDCODIR = OLD.BDCODIR AND BDCODIRRED = OLD.BDCODIRRED;
    DELETE FROM KPXF_TABELAS_TIRREDITENS
     WHERE BDCODIR = OLD.BDCODIR AND BDCODIRRED = OLD.BDCODIRRED;
END^
SET TERM ; ^
