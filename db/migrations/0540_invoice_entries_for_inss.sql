-- Invoices whose INSS the company owes or retains, per company and competence. BDTIPOLAN is where
-- the row came from: 0 or 1 typed on the module's screens; 100, 200 and 300 placed by an
-- integration with another module of the suite (those rows are kept as the integration left them).

-- The company's invoices with INSS retention are entered in the fiscal books module.
ALTER TABLE TEMPRESAS ADD BDRETINSS VARCHAR(5) DEFAULT 'FALSE';

-- Invoices of products and services with INSS retention; BDVALDESCNF is the amount retained.
CREATE TABLE KPXF_EMP_TNOTASFISCAIS (
    BDCODEMP         INTEGER NOT NULL,
    BDCHAVE          INTEGER NOT NULL,
    BDREFNF          INTEGER,
    BDNOTAFISCAL     VARCHAR(15),
    BDCODCENTRO      INTEGER,
    BDCODTPCC        BIGINT,
    BDDATAEMINF      DATE,
    BDVALNF          NUMERIC(18,4),
    BDPERCRETENCAONF NUMERIC(18,4),
    BDVALDESCNF      NUMERIC(18,4),
    BDTIPOLAN        INTEGER DEFAULT 1,
    CONSTRAINT PK_KPXF_EMP_TNOTASFISCAIS PRIMARY KEY (BDCODEMP, BDCHAVE)
);
CREATE INDEX IX_KPXF_EMP_TNOTASFISCAIS_REF ON KPXF_EMP_TNOTASFISCAIS (BDCODEMP, BDREFNF);

-- Invoices of participants and contracting parties: BDTIPONF 0 names the participant (BDCODTER),
-- 1 a cost centre of the company (BDCODCENTRO, BDCODTPCC).
CREATE TABLE KPXF_EMP_TNFCONT (
    BDCODEMP     INTEGER NOT NULL,
    BDCHAVE      INTEGER NOT NULL,
    BDREFNF      INTEGER,
    BDNOTAFISCAL VARCHAR(15),
    BDTIPONF     INTEGER DEFAULT 0,
    BDCODTER     INTEGER,
    BDCODCENTRO  INTEGER,
    BDCODTPCC    BIGINT,
    BDDATAEMINF  DATE,
    BDVALNF      NUMERIC(18,4),
    BDTIPOLAN    INTEGER DEFAULT 1,
    CONSTRAINT PK_KPXF_EMP_TNFCONT PRIMARY KEY (BDCODEMP, BDCHAVE)
);
CREATE INDEX IX_KPXF_EMP_TNFCONT_REF ON KPXF_EMP_TNFCONT (BDCODEMP, BDREFNF, BDNOTAFISCAL);

-- Kinds of acquisition of rural production (indicativo de aquisição of the S-1250) and the rates
-- in force on the purchase, in per cent.
CREATE TABLE TAQUISICAO_RURAL (
    BDCODAQUIRUR   INTEGER NOT NULL,
    BDDESCAQUIRUR  VARCHAR(500),
    BDINSSAQUIRUR  NUMERIC(18,4),
    BDRATAQUIRUR   NUMERIC(18,4),
    BDSENARAQUIRUR NUMERIC(18,4),
    CONSTRAINT PK_TAQUISICAO_RURAL PRIMARY KEY (BDCODAQUIRUR)
);

-- The acquisition kind of a third party (rural producer) from a competence on.
CREATE TABLE TTERCEIRO_REF (
    BDCODTER     INTEGER NOT NULL,
    BDREFEMP     INTEGER NOT NULL,
    BDCODAQUIRUR INTEGER,
    CONSTRAINT PK_TTERCEIRO_REF PRIMARY KEY (BDCODTER, BDREFEMP)
);

-- The invoice entries of products and services tied to their accounting entries.
CREATE TABLE TOL_KPXF_EMP_NF (
    BDCODEMP   INTEGER NOT NULL,
    BDCHAVENF  INTEGER NOT NULL,
    BDCHAVELAN INTEGER NOT NULL,
    CONSTRAINT PK_TOL_KPXF_EMP_NF PRIMARY KEY (BDCODEMP, BDCHAVENF, BDCHAVELAN)
);

-- Competences whose GPS of participants must be produced again: a participants invoice saved
-- asks for it (the first day of the competence), the GPS run clears it.
CREATE TABLE TTAREFA_GPSPARTICIPANTE (
    BDCODEMP     INTEGER NOT NULL,
    BDDATA       DATE NOT NULL,
    BDSOLICITADO TIMESTAMP,
    CONSTRAINT PK_TTAREFA_GPSPARTICIPANTE PRIMARY KEY (BDCODEMP, BDDATA)
);
