-- The DCTFWeb declarations of a company as the e-CAC portal listed them, per reference: when it
-- was consulted and, when transmitted, the transmission's date, type and values.
CREATE TABLE KPX_EMP_DCTFWEB (
    BDCODEMP          INTEGER NOT NULL,
    BDREF             INTEGER NOT NULL,
    BDDATACONSULTA    TIMESTAMP,
    BDDATATRANSMISSAO DATE,
    BDTIPO            VARCHAR(60),
    BDVALORAPURADO    NUMERIC(18,4),
    BDVALORPAGAR      NUMERIC(18,4),
    CONSTRAINT PK_KPX_EMP_DCTFWEB PRIMARY KEY (BDCODEMP, BDREF)
);

-- Access of a company to the government sites (BDCODSITE 29: e-CAC): the access code and the
-- password kept only encrypted (see the secret store).
CREATE TABLE TCONFIG_ACESSOSITEGOV (
    BDCODEMP        INTEGER NOT NULL,
    BDCODSITE       INTEGER NOT NULL,
    BDCODIGOACESSO  VARCHAR(400),
    BDSENHA         VARCHAR(400),
    CONSTRAINT PK_TCONFIG_ACESSOSITEGOV PRIMARY KEY (BDCODEMP, BDCODSITE)
);
