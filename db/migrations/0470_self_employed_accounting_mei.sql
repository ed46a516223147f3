-- The municipal activities of a company (the activity a service entry names in BDCODATVM), with
-- their ISS rate. BDCONTABILIZAEFPJMEI: the services of the activity that a MEI renders are
-- posted by the fiscal bookkeeping as a legal entity's invoice, not by the payroll.
CREATE TABLE TATVMUNICIPAL (
    BDCODEMP             INTEGER NOT NULL,
    BDCODATVM            INTEGER NOT NULL,
    BDDESCATVM           VARCHAR(150),
    BDALIQATVM           NUMERIC(18,4) DEFAULT 0,
    BDCONTABILIZAEFPJMEI VARCHAR(5) DEFAULT 'FALSE',
    CONSTRAINT PK_TATVMUNICIPAL PRIMARY KEY (BDCODEMP, BDCODATVM)
);

-- How the contributor stands in the Simples for the federal withholdings: 0 not told, 1 not an
-- optant, 2 optant, 3 MEI.
ALTER TABLE TTERCEIROS ADD BDENQSIMPLESFEDTER INTEGER DEFAULT 0;
