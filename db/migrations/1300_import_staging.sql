-- The runs of the imports of outside files: each run stages what it read before anything of it is
-- written to the module's own tables. BDCODEXEC comes from GEN_KPX_BASE_TIMPORT_EXECUCAO; BDTIPO is
-- the import (its class name); BDORIGEM the file as given; BDEXECUTOR the process that runs it
-- ("máquina:processo"), by which a later run of the same machine knows the run was interrupted when
-- that process is gone. BDSTATUS 0 running, 1 finished, 2 failed (BDMENSAGEM then says why).
CREATE TABLE KPX_BASE_TIMPORT_EXECUCAO (
    BDCODEXEC      BIGINT NOT NULL,
    BDTIPO         VARCHAR(100) NOT NULL,
    BDORIGEM       VARCHAR(2000) NOT NULL,
    BDEXECUTOR     VARCHAR(300) NOT NULL,
    BDINICIO       TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
    BDFIM          TIMESTAMP,
    BDSTATUS       INTEGER DEFAULT 0 NOT NULL,
    BDMENSAGEM     VARCHAR(4000),
    CONSTRAINT PK_KPX_BASE_TIMPORT_EXECUCAO PRIMARY KEY (BDCODEXEC),
    CONSTRAINT CK_KPX_BASE_TIMPORT_EXEC_STATUS CHECK (BDSTATUS IN (0, 1, 2))
);
CREATE SEQUENCE GEN_KPX_BASE_TIMPORT_EXECUCAO;
-- A run that opens looks for the running runs of its machine.
CREATE INDEX IX_KPX_BASE_TIMPORT_EXEC_STATUS ON KPX_BASE_TIMPORT_EXECUCAO (BDSTATUS, BDEXECUTOR);

-- The rows a run staged, in the order read (BDSEQUENCIA from 1): the part of the file they came
-- from (BDORIGEM: the file, or the file and its sheet), where in it as the user reads it
-- (BDPOSICAO: "linha 12"), the neutral key a later step matches with stored rows (BDCHAVE, such as
-- CPF and matrícula; empty when the import has none), the record's texts as a JSON array
-- (BDVALORES), and what became of the row: BDSTATUS 0 read, 1 refused, 2 imported, with
-- BDMENSAGEM saying why a row was refused. The rows go with their run.
CREATE TABLE KPX_BASE_TIMPORT_LINHA (
    BDCODEXEC      BIGINT NOT NULL,
    BDSEQUENCIA    INTEGER NOT NULL,
    BDORIGEM       VARCHAR(2000) NOT NULL,
    BDPOSICAO      VARCHAR(100) NOT NULL,
    BDCHAVE        VARCHAR(200) DEFAULT '' NOT NULL,
    BDVALORES      BLOB SUB_TYPE TEXT NOT NULL,
    BDSTATUS       INTEGER DEFAULT 0 NOT NULL,
    BDMENSAGEM     VARCHAR(4000),
    CONSTRAINT PK_KPX_BASE_TIMPORT_LINHA PRIMARY KEY (BDCODEXEC, BDSEQUENCIA),
    CONSTRAINT FK_KPX_BASE_TIMPORT_LINHA_EXEC FOREIGN KEY (BDCODEXEC)
        REFERENCES KPX_BASE_TIMPORT_EXECUCAO (BDCODEXEC) ON DELETE CASCADE,
    CONSTRAINT CK_KPX_BASE_TIMPORT_LIN_STATUS CHECK (BDSTATUS IN (0, 1, 2))
);
