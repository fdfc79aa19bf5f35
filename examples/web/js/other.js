// Helpers not linked by any page of the sample.
