-- Integer parameters of the installation by name (the DCTFWeb download keeps its log and
-- single-process options here).
CREATE TABLE TPARAMETRO (
    BDPARAM     VARCHAR(60) NOT NULL,
    BDVALORINT  INTEGER,
    CONSTRAINT PK_TPARAMETRO PRIMARY KEY (BDPARAM)
);

-- What the suite's server stored of the federal revenue's web-service answers for a scheduled
-- run: per request its service (7 DARF, 8 receipt, 9 complete declaration), status (3 error) and
-- the ZIP of PDFs it brought.
CREATE TABLE KQX_EMP_TRETORNO_IC (
    BDCODRETORNO        INTEGER NOT NULL,
    BDCODAGENDAMENTO    INTEGER NOT NULL,
    BDCODEMP            INTEGER NOT NULL,
    BDCODPLANOTOLVE     INTEGER NOT NULL,
    BDORDEMAGENDAMENTO  INTEGER NOT NULL,
    BDID_SERVICO        INTEGER NOT NULL,
    BDSTATUS            INTEGER DEFAULT 0 NOT NULL,
    BDMENSAGEMERRO      VARCHAR(2000),
    BDPDF               BLOB SUB_TYPE 0,
    CONSTRAINT PK_KQX_EMP_TRETORNO_IC PRIMARY KEY (BDCODRETORNO)
);
CREATE INDEX IX_KQX_EMP_TRETORNO_IC_AGENDA ON KQX_EMP_TRETORNO_IC (BDCODAGENDAMENTO, BDCODEMP, BDCODPLANOTOLVE, BDORDEMAGENDAMENTO);

-- A company without REINF contributions or withholdings: its DCTFWeb is looked for by the
-- eSocial origin alone.
ALTER TABLE TEMPRESAS ADD BDNAOEXISTEREINF VARCHAR(5) DEFAULT 'FALSE';
ALTER TABLE TEMPRESAS ADD BDNAOEXISTEREINFRET VARCHAR(5) DEFAULT 'FALSE';
