-- The eSocial event log: one row per event of a company, whether imported from the government's
-- environment or requested by a screen of the module (a termination, the exclusion of a
-- remuneration statement ...). A requested row waits with BDSTATUS 0 until the event is generated
-- and sent; an accepted one has 2.
CREATE TABLE KPX_ESOCIAL_TARQUIVO (
    BDCODEMP           INTEGER NOT NULL,
    BDCODIGO           INTEGER NOT NULL,
    BDCODTIPO          INTEGER NOT NULL,   -- event kind: 34 S-2299, 37 S-2399, 38 S-3000 ...
    BDCHAVE            VARCHAR(100),
    BDCODCOL           INTEGER DEFAULT 0,
    BDCODTER           INTEGER DEFAULT 0,
    BDSTATUS           INTEGER DEFAULT 0 NOT NULL,
    BDMOTIVO           VARCHAR(200),
    BDREFARQ           INTEGER,            -- competence YYYYMM of the event
    BDDATAEVENTO       DATE,
    BDDATAEFEITO       DATE,
    BDIDDEMONSTRATIVO  VARCHAR(60),        -- remuneration statement an exclusion removes
    BDTIPOCALC         INTEGER,            -- calculation kind of that statement
    BDCODTIPOEXCLUIDO  INTEGER,            -- event kind an exclusion removes
    BDCODIGOEXCLUIDO   INTEGER,            -- log row of the event an exclusion removes
    BDTIPOEVT          INTEGER,
    BDDESCRICAO        VARCHAR(200),
    BDIDEVENTO         VARCHAR(60),
    BDRECIBO           VARCHAR(60),
    BDCODSTATUS        INTEGER,
    BDDESCSTATUS       VARCHAR(500),
    BDCHAVEPROCRT      VARCHAR(60),
    BDNUMEROPROCESSORT VARCHAR(60),
    BDDATAGERADO       DATE,
    BDHORAGERADO       TIME,
    BDDATAENVIADO      DATE,
    BDHORAENVIADO      TIME,
    BDDATARETORNO      DATE,
    BDHORARETORNO      TIME,
    BDDATAENVIAREVT    DATE,
    BDVERSAOXML        INTEGER,
    BDAPURACAOANUAL    VARCHAR(5) DEFAULT 'FALSE',
    CONSTRAINT PK_KPX_ESOCIAL_TARQUIVO PRIMARY KEY (BDCODEMP, BDCODIGO)
);
CREATE INDEX IX_KPX_ESOCIAL_TARQUIVO_COL ON KPX_ESOCIAL_TARQUIVO (BDCODEMP, BDCODCOL, BDCODTIPO);

-- The XML of a logged event.
CREATE TABLE KPX_ESOCIAL_TARQUIVO_XML (
    BDCODEMP INTEGER NOT NULL,
    BDCODIGO INTEGER NOT NULL,
    BDXML    BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_KPX_ESOCIAL_TARQUIVO_XML PRIMARY KEY (BDCODEMP, BDCODIGO)
);

-- Keys of the log rows: unique across companies, so two workstations never take the same one.
CREATE SEQUENCE GEN_KPX_ESOCIAL_TARQUIVO;
