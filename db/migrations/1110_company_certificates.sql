-- Digital certificates registered for a company, by purpose (0 eSocial, 5 FGTS Digital ...) and
-- link (0 the company's own). The PFX is kept as base64; its password only encrypted at rest
-- (see the secrets keeper of the platform), never in clear.
CREATE TABLE KPX_EMP_TCERTIFICADO (
    BDCODEMP        INTEGER NOT NULL,
    BDFINALIDADE    INTEGER NOT NULL,
    BDVINCULO       INTEGER DEFAULT 0 NOT NULL,
    BDDOCUMENTO     VARCHAR(18) NOT NULL,   -- CNPJ or CPF of the holder, as the certificate names it
    BDTITULAR       VARCHAR(250),           -- subject of the certificate
    BDIMPRESSAO     VARCHAR(64),            -- SHA-1 thumbprint, hexadecimal capitals
    BDVALIDADE      DATE NOT NULL,          -- last day of validity
    BDPFXBASE64     BLOB SUB_TYPE TEXT,
    BDSENHA         VARCHAR(500),           -- encrypted password of the PFX
    CONSTRAINT PK_KPX_EMP_TCERTIFICADO PRIMARY KEY (BDCODEMP, BDFINALIDADE, BDVINCULO),
    CONSTRAINT CK_KPX_EMP_TCERTIFICADO_SENHA CHECK (BDSENHA IS NULL OR BDSENHA STARTING WITH 'v1:')
);
