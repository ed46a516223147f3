-- Audit log of the users' actions: one row per entry a screen or process writes (inclusions,
-- alterations and deletions of records, runs of processes, errors of a run).
CREATE TABLE TLOG_EVENTOS (
    BDCODLOG          BIGINT NOT NULL,
    BDDATAHORA        TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
    BDCODUSU          INTEGER NOT NULL,
    BDNOMUSU          VARCHAR(60),
    BDCODEMP          INTEGER,                -- the entry's BDCODEMP main data, else the login company
    BDFORM            VARCHAR(80) NOT NULL,   -- class of the screen or process
    BDTABELA          VARCHAR(63),
    BDTIPOACAO        SMALLINT NOT NULL,      -- 0 inclusion, 1 alteration, 2 deletion, 3 error, 4 process
    BDTIPOIMPRESSAO   SMALLINT DEFAULT -1 NOT NULL,
    BDDADOSPRINCIPAIS VARCHAR(1000),          -- the key of what the entry is about: "BDCODEMP=1; BDCODCOL=12"
    BDTEXTO           BLOB SUB_TYPE TEXT,     -- the action lines, one per line
    CONSTRAINT PK_TLOG_EVENTOS PRIMARY KEY (BDCODLOG)
);

CREATE INDEX IX_TLOG_EVENTOS_FORM ON TLOG_EVENTOS (BDFORM, BDDATAHORA);
CREATE INDEX IX_TLOG_EVENTOS_EMPRESA ON TLOG_EVENTOS (BDCODEMP, BDDATAHORA);

CREATE SEQUENCE GEN_TLOG_EVENTOS;

SET TERM ^ ;
CREATE TRIGGER TLOG_EVENTOS_BI FOR TLOG_EVENTOS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.BDCODLOG IS NULL) THEN
        NEW.BDCODLOG = NEXT VALUE FOR GEN_TLOG_EVENTOS;
END^
SET TERM ; ^
