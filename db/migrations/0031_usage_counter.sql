-- Usage counter of the screens' features: how many times each numbered feature of a screen class
-- was used (a confirmed save, a finished run), per system kind.
CREATE TABLE TCONTADOR_RECURSOS (
    BDFORM       VARCHAR(80) NOT NULL,   -- class of the screen
    BDRECURSO    INTEGER NOT NULL,       -- the feature's number
    BDTIPO       INTEGER NOT NULL,       -- the system kind (2: payroll)
    BDQUANTIDADE BIGINT DEFAULT 0 NOT NULL,
    BDULTIMOUSO  TIMESTAMP,
    CONSTRAINT PK_TCONTADOR_RECURSOS PRIMARY KEY (BDFORM, BDRECURSO, BDTIPO)
);
