-- Generation of the eSocial events in the event log: what each row is, where its XML stands and
-- which table version it describes.
--
-- BDSTATUS: 0 pending (requested, no XML yet), 1 generated (valid XML, ready to send),
-- 2 accepted, 3 invalid (the XML broke its schema; BDMOTIVO and the inconsistency list say
-- where), 4 sent, 5 rejected, 6 excluded, 7 a layout with no event any more (kept as a request,
-- never generated).
-- BDOPERACAO of a table event: 1 inclusion, 2 change, 3 exclusion.
ALTER TABLE KPX_ESOCIAL_TARQUIVO ADD BDOPERACAO INTEGER;
ALTER TABLE KPX_ESOCIAL_TARQUIVO ADD BDINIVALID INTEGER;           -- validity of a table version (YYYYMM)
ALTER TABLE KPX_ESOCIAL_TARQUIVO ADD BDFIMVALID INTEGER;
ALTER TABLE KPX_ESOCIAL_TARQUIVO ADD BDCODIGORETIFICADO INTEGER;   -- log row of the event a retification replaces
ALTER TABLE KPX_ESOCIAL_TARQUIVO ADD BDSOLICITADO TIMESTAMP DEFAULT CURRENT_TIMESTAMP;

-- The id of each generated event is unique, whoever generated it.
CREATE UNIQUE INDEX UQ_KPX_ESOCIAL_TARQUIVO_IDEVT ON KPX_ESOCIAL_TARQUIVO (BDIDEVENTO);
CREATE INDEX IX_KPX_ESOCIAL_TARQUIVO_TIPO ON KPX_ESOCIAL_TARQUIVO (BDCODEMP, BDCODTIPO, BDSTATUS);

-- Sequence part of the event ids: distinct for events generated in the same second.
CREATE SEQUENCE GEN_KPX_ESOCIAL_IDEVENTO;

-- Event kinds and statuses of the log as a clerk reads them.
CREATE TABLE KPX_ESOCIAL_TTIPOEVENTO (
    BDCODTIPO   INTEGER NOT NULL,
    BDEVENTO    VARCHAR(10) NOT NULL,
    BDDESCRICAO VARCHAR(100) NOT NULL,
    CONSTRAINT PK_KPX_ESOCIAL_TTIPOEVENTO PRIMARY KEY (BDCODTIPO)
);
CREATE TABLE KPX_ESOCIAL_TSTATUSEVENTO (
    BDSTATUS    INTEGER NOT NULL,
    BDDESCRICAO VARCHAR(60) NOT NULL,
    CONSTRAINT PK_KPX_ESOCIAL_TSTATUSEVENTO PRIMARY KEY (BDSTATUS)
);
