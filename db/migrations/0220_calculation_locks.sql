-- A lock of the host either forbids the entries of its resource (0, the postings the accounting
-- receives) or closes the resource's calculations for the range (1); the checks of a calculation
-- read both, each with its own message.

ALTER TABLE TBLOQLAN ADD BDTIPOBLQ SMALLINT DEFAULT 0 NOT NULL;
